#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

// Where kept pictures sit in one square texture, and which keys are worth keeping: a key earns a
// place once it has been asked for in two frames running (art that changes every frame, such as a
// unit scaling in, never does). Places go in shelves, rows of pictures of about one height; when
// nothing fits, every place is given up and filling starts again. Pictures for one frame only go in
// a second texture a quarter as tall, given up when the next frame begins. No drawing here: the
// renderer paints and copies.
class PictureAtlas {
public:
    struct Place {
        glm::ivec2 TopLeft;
        glm::ivec2 Size;
    };
    enum class Answer { Kept, Paint, Direct };

    explicit PictureAtlas(int side);

    int Side() const { return _side; }
    int FrameHeight() const { return _side / 4; }
    // Starts a frame: keys asked for from now on belong to it.
    void BeginFrame();
    // Kept: place holds the picture. Paint: a place was made for it (place), paint it there now.
    // Direct: not worth keeping (first sight, too big) or no room even after starting again.
    Answer Ask(std::uint64_t key, glm::ivec2 size, Place& place);
    // A place in the second texture (Side() by FrameHeight()) for a picture that lives until the next
    // BeginFrame; nullopt when this frame's are full.
    std::optional<Place> FramePlace(glm::ivec2 size);
    // The painting failed: the key loses its place.
    void Forget(std::uint64_t key);
    // Every place is given up (the texture lost its pixels or was refilled).
    void Clear();
    // How many times filling started again because nothing fitted.
    int Refills() const { return _refills; }
    std::size_t KeptCount() const { return _kept.size(); }

private:
    struct Entry {
        std::uint64_t Key;
        Place Where;
    };
    struct Shelf {
        int Top;
        int Height;
        int Used;
    };
    static std::optional<Place> Allocate(std::vector<Shelf>& shelves, int top, int bottom, int width, glm::ivec2 size);
    bool SeenLastFrame(std::uint64_t key) const;

    int _side;
    std::vector<Entry> _kept;
    std::vector<Shelf> _shelves, _frameShelves;
    std::vector<std::uint64_t> _seenNow, _seenBefore;
    int _refills = 0;
    // A refill in this frame already: the next miss draws directly instead of emptying the atlas again.
    bool _refilledThisFrame = false;
};

}  // namespace Engine
