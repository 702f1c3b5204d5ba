#include "Engine/Render/PictureAtlas.h"

#include <algorithm>

namespace Engine {

namespace {
// Pictures a frame asks for are a few dozen; room for them up front keeps a frame from allocating.
constexpr std::size_t ExpectedKeys = 512;
// A pixel of space round each picture keeps a neighbour's edge out of a filtered copy.
constexpr int Gap = 1;
}  // namespace

PictureAtlas::PictureAtlas(int side) : _side(std::max(side, 0)) {
    _kept.reserve(ExpectedKeys);
    _shelves.reserve(64);
    _frameShelves.reserve(64);
    _seenNow.reserve(ExpectedKeys);
    _seenBefore.reserve(ExpectedKeys);
}

void PictureAtlas::BeginFrame() {
    std::swap(_seenNow, _seenBefore);
    _seenNow.clear();
    _frameShelves.clear();
    _refilledThisFrame = false;
}

std::optional<PictureAtlas::Place> PictureAtlas::FramePlace(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return std::nullopt;
    return Allocate(_frameShelves, 0, FrameHeight(), _side, size);
}

bool PictureAtlas::SeenLastFrame(std::uint64_t key) const {
    return std::find(_seenBefore.begin(), _seenBefore.end(), key) != _seenBefore.end();
}

PictureAtlas::Answer PictureAtlas::Ask(std::uint64_t key, glm::ivec2 size, Place& place) {
    const bool seenNow = std::find(_seenNow.begin(), _seenNow.end(), key) != _seenNow.end();
    if (!seenNow && _seenNow.size() < _seenNow.capacity()) _seenNow.push_back(key);
    const auto kept = std::find_if(_kept.begin(), _kept.end(), [&](const Entry& e) { return e.Key == key; });
    if (kept != _kept.end() && kept->Where.Size == size) {
        place = kept->Where;
        return Answer::Kept;
    }
    if (kept != _kept.end()) _kept.erase(kept);  // a key never changes size; a collision loses its place
    // A quarter of the side at most, so that one picture cannot crowd out the rest.
    if (size.x <= 0 || size.y <= 0 || size.x > _side / 4 || size.y > _side / 4 || !SeenLastFrame(key)) return Answer::Direct;
    std::optional<Place> where = Allocate(_shelves, 0, _side, _side, size);
    if (!where && !_refilledThisFrame) {
        Clear();
        ++_refills;
        _refilledThisFrame = true;
        where = Allocate(_shelves, 0, _side, _side, size);
    }
    if (!where || _kept.size() == _kept.capacity()) return Answer::Direct;
    _kept.push_back({key, *where});
    place = *where;
    return Answer::Paint;
}

void PictureAtlas::Forget(std::uint64_t key) {
    std::erase_if(_kept, [&](const Entry& e) { return e.Key == key; });
}

void PictureAtlas::Clear() {
    _kept.clear();
    _shelves.clear();
}

std::optional<PictureAtlas::Place> PictureAtlas::Allocate(std::vector<Shelf>& shelves, int top, int bottom, int width, glm::ivec2 size) {
    const glm::ivec2 room = size + glm::ivec2(Gap);
    // The lowest shelf that fits, among those not much taller than the picture.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves) {
        const bool fits = shelf.Height >= room.y && shelf.Height <= room.y + room.y / 4 + 4 && shelf.Used + room.x <= width;
        if (fits && (!best || shelf.Height < best->Height)) best = &shelf;
    }
    if (!best) {
        const int next = shelves.empty() ? top : shelves.back().Top + shelves.back().Height;
        if (next + room.y > bottom || room.x > width || shelves.size() == shelves.capacity()) return std::nullopt;
        shelves.push_back({next, room.y, 0});
        best = &shelves.back();
    }
    const Place place{{best->Used, best->Top}, size};
    best->Used += room.x;
    return place;
}

}  // namespace Engine
