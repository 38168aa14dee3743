#pragma once

#include "runtime/core/Runtime.h"
#include "runtime/display/Container.h"

#include <string>
#include <typeinfo>

namespace rt {

// The ancestor `levels` display parents up as a T, or null. No ancestor there
// is an ordinary outcome (a late callback of a clip that has left the tree);
// an ancestor of another class is a strict-mode diagnostic, since it means the
// art places a clip where its code does not expect it.
template <class T>
[[nodiscard]] T* ancestorAs(const DisplayObject& obj, int levels) {
    Container* a = obj.ancestor(levels);
    if (!a) return nullptr;
    auto* t = dynamic_cast<T*>(a);
    if (!t) {
        if (auto* rt = Runtime::current(); rt && rt->diagnostics().strict())
            rt->diagnostics().report("\"" + obj.name() + "\": ancestor " + std::to_string(levels) + " up (\"" + a->name() +
                                     "\") is not a " + typeid(T).name());
    }
    return t;
}

}  // namespace rt
