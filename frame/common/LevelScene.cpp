/*
 * Gives each level event an empty default, so the container can call a scene without checks; init
 * alone acts, setting stepCounter to 1.
 */
#include "frame/common/LevelScene.h"

namespace fennimar {

LevelScene::LevelScene(std::string_view symbolName) : rt::MovieClip(symbolName) {}

void LevelScene::init() { stepCounter = 1; }
void LevelScene::onDown(rt::Event& /*event*/) {}
void LevelScene::onUp(rt::Event& /*event*/) {}
void LevelScene::onMove(rt::Event& /*event*/) {}
void LevelScene::onRoll(rt::Event& /*event*/) {}
void LevelScene::onEnter(rt::Event& /*event*/) {}
void LevelScene::unlockLevel() {}

}  // namespace fennimar
