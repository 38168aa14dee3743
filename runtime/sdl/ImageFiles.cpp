/*
 * Image bytes are read into memory, decoded by SDL_image, brought to one RGBA layout and turned
 * into a Canvas; saving runs the other way, through an SDL surface and a PNG built in memory.
 * loadImageFile and the reader made by imageReaderFor share decodeImage, but get the bytes through
 * different read functions. The reader keeps what it decoded, failures included, in a map that all
 * copies of the returned function share.
 */
#include "runtime/sdl/ImageFiles.h"

#include "runtime/core/FileWrite.h"
#include "runtime/display/Bitmap.h"
#include "runtime/movie/ContentFile.h"
#include "runtime/raster/Rasteriser.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace rt::sdl {

namespace {

// Decodes an image file's bytes.
std::optional<Canvas> decodeImage(const FileText& file, std::string* error) {
    if (file.fault) {
        if (error) *error = "cannot be read: " + file.fault->reason;
        return std::nullopt;
    }
    SDL_RWops* bytes = SDL_RWFromConstMem(file.text.data(), static_cast<int>(file.text.size()));
    // The 1 makes IMG_Load_RW close the stream whether or not the decoding works, so no path here
    // frees it. The stream only points into file.text, which outlives it.
    SDL_Surface* loaded = bytes ? IMG_Load_RW(bytes, 1) : nullptr;
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return std::nullopt;
    }
    // RGBA32 puts the bytes in the order R, G, B, A on either endianness, whatever layout the
    // decoder chose.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    std::optional<Canvas> out;
    if (SDL_LockSurface(rgba) == 0) {
        // Rows are stepped by pitch, since SDL may pad them beyond w * 4 bytes. The view borrows
        // the surface's pixels, so it is used up before the unlock and the free.
        const ImageView view{static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h,
                             static_cast<std::size_t>(rgba->pitch), false};
        if (view.valid()) out = Canvas::fromImage(view);
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    if (!out && error) *error = "empty image";
    return out;
}

}  // namespace

std::optional<Canvas> loadImageFile(const std::filesystem::path& file, std::string* error) {
    return decodeImage(readRegularFile(file), error);
}

namespace {

// An SDL stream that appends what is written to a byte string.
SDL_RWops* appendingStream(std::string& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // Only a pointer is kept, so the string must outlive the stream.
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size()); };
    rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        // Only "where am I" is asked of a stream that is written in order.
        auto* out = static_cast<std::string*>(self->hidden.unknown.data1);
        return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? static_cast<Sint64>(out->size()) : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // The result counts objects, not bytes: size 4 and count 10 append 40 bytes and return 10.
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

bool savePng(const Canvas& canvas, const std::filesystem::path& file, std::string* error) {
    if (canvas.empty()) {
        if (error) *error = "nothing to save";
        return false;
    }
    // The surface below borrows these pixels without copying them, so the vector must live until
    // SDL_FreeSurface.
    std::vector<std::uint8_t> pixels = canvas.toStraightRgba();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), canvas.width(), canvas.height(), 32,
                                                              static_cast<int>(canvas.stride()),
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // Encoded in memory, then written whole and checked to the end.
    std::string png;
    SDL_RWops* stream = appendingStream(png);
    // The 1 lets the PNG writer close the stream, which frees it through the close function above.
    // Afterwards the pointer is only compared with null, to choose whose error text to report.
    const bool encoded = stream && IMG_SavePNG_RW(surface, stream, 1) == 0;
    SDL_FreeSurface(surface);
    if (!encoded) {
        if (error) *error = stream ? IMG_GetError() : SDL_GetError();
        return false;
    }
    if (auto why = writeFileReplacing(file, png)) {
        if (error) *error = std::move(*why);
        return false;
    }
    return true;
}

Runtime::ImageReader imageReaderFor(const std::filesystem::path& contentDir) {
    auto decoded = std::make_shared<std::map<std::string, std::optional<Canvas>>>();
    return [contentDir, decoded](const std::string& file, int width, int height) -> std::shared_ptr<BitmapData> {
        if (width <= 0 || height <= 0) return nullptr;
        auto it = decoded->find(file);
        if (it == decoded->end()) {
            const std::filesystem::path rel(file);
            std::optional<Canvas> image;
            std::string why = "the name leaves the content folder";
            // Judged part by part: a/../b.png is refused although it would end up inside the
            // folder, while a..b.png passes.
            const bool inside = !rel.empty() && rel.is_relative() && !rel.has_root_name() &&
                                std::none_of(rel.begin(), rel.end(), [](const auto& part) { return part == ".."; });
            if (inside) image = decodeImage(readContentFile(contentDir, rel.generic_string()), &why);
            if (!image) SDL_Log("image %s is shown grey: %s", file.c_str(), why.c_str());
            // A failed image is stored as an empty optional, so later requests for that name
            // neither read nor log again.
            it = decoded->emplace(file, std::move(image)).first;
        }
        if (!it->second) return nullptr;
        const Canvas& source = *it->second;
        Canvas scaled(width, height);
        if (scaled.width() != width || scaled.height() != height) return nullptr;
        {
            Rasteriser r(scaled);
            // Each axis has its own factor, so proportions may change: a 200 by 100 source asked
            // for at 50 by 50 is scaled by 0.25 and 0.5.
            r.drawImage(source.view(),
                        Matrix::scaling(static_cast<double>(width) / source.width(),
                                        static_cast<double>(height) / source.height()),
                        1, true);
        }
        auto pixels = std::make_shared<BitmapData>(width, height);
        const std::vector<std::uint8_t> rgba = scaled.toStraightRgba();
        std::memcpy(pixels->data(), rgba.data(), std::min(rgba.size(), pixels->byteSize()));
        return pixels;
    };
}

}  // namespace rt::sdl
