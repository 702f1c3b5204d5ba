/*
 * Checks how PictureAtlas shares out room in a square texture, with no renderer involved. For a
 * key and a size, Ask answers Direct (no place, draw it yourself), Paint (a new place to fill now)
 * or Kept (the place is already filled). BeginFrame marks the frames by which the atlas judges
 * whether a key has earned a place, and it also gives back the places that FramePlace lends for
 * one frame. When the room runs out, the atlas empties itself and starts over, at most once in a
 * frame.
 */
#include "Engine/Render/PictureAtlas.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

using Answer = PictureAtlas::Answer;

TEST(PictureAtlasTest, AKeyEarnsAPlaceAfterTwoFramesRunningAndKeepsIt) {
    PictureAtlas atlas(256);
    PictureAtlas::Place place{}, again{};
    atlas.BeginFrame();
    EXPECT_EQ(atlas.Ask(7, {20, 30}, place), Answer::Direct);
    EXPECT_EQ(atlas.Ask(7, {20, 30}, place), Answer::Direct) << "twice in one frame is not two frames";
    atlas.BeginFrame();
    // Paint comes once for a place: the second ask in this same frame already counts on the
    // picture being there.
    ASSERT_EQ(atlas.Ask(7, {20, 30}, place), Answer::Paint);
    EXPECT_EQ(place.Size, glm::ivec2(20, 30));
    EXPECT_EQ(atlas.Ask(7, {20, 30}, again), Answer::Kept);
    atlas.BeginFrame();
    atlas.BeginFrame();
    EXPECT_EQ(atlas.Ask(7, {20, 30}, again), Answer::Kept) << "a kept picture stays when a frame skips it";
    EXPECT_EQ(again.TopLeft, place.TopLeft);

    // A key seen once, then skipped for a frame, starts over.
    atlas.BeginFrame();
    // Seen in one frame, absent in the next, asked again in the third: the frames do not follow
    // each other, so the answer is Direct again.
    EXPECT_EQ(atlas.Ask(8, {20, 30}, place), Answer::Direct);
    atlas.BeginFrame();
    atlas.BeginFrame();
    EXPECT_EQ(atlas.Ask(8, {20, 30}, place), Answer::Direct);
}

TEST(PictureAtlasTest, PicturesTooBigOrOfNoSizeAreDrawnDirectly) {
    PictureAtlas atlas(256);
    PictureAtlas::Place place{};
    for (const glm::ivec2 size : {glm::ivec2(65, 10), glm::ivec2(10, 65), glm::ivec2(0, 10), glm::ivec2(-5, 10)}) {
        atlas.BeginFrame();
        // Any new key is answered Direct at first, so this ask proves nothing; only the second
        // frame shows that the size is refused.
        atlas.Ask(1, size, place);
        atlas.BeginFrame();
        EXPECT_EQ(atlas.Ask(1, size, place), Answer::Direct) << size.x << "x" << size.y;
    }
}

// Places of one filling stay inside the atlas and apart.
void ExpectApart(const std::vector<PictureAtlas::Place>& places, glm::ivec2 within) {
    // Each pair is compared once, and one clear side is enough. Touching edges count as apart: a
    // 16 wide place at x = 0 ends at 16, where the next may begin.
    for (std::size_t i = 0; i < places.size(); ++i) {
        const PictureAtlas::Place& a = places[i];
        EXPECT_TRUE(a.TopLeft.x >= 0 && a.TopLeft.y >= 0 && a.TopLeft.x + a.Size.x <= within.x && a.TopLeft.y + a.Size.y <= within.y) << i;
        for (std::size_t j = i + 1; j < places.size(); ++j) {
            const PictureAtlas::Place& b = places[j];
            const bool apart = a.TopLeft.x + a.Size.x <= b.TopLeft.x || b.TopLeft.x + b.Size.x <= a.TopLeft.x ||
                               a.TopLeft.y + a.Size.y <= b.TopLeft.y || b.TopLeft.y + b.Size.y <= a.TopLeft.y;
            EXPECT_TRUE(apart) << "places " << i << " and " << j << " overlap";
        }
    }
}

TEST(PictureAtlasTest, PlacesNeverOverlapAndAFullAtlasStartsOverOncePerFrame) {
    PictureAtlas atlas(64);
    constexpr int Keys = 20;  // 9 fit: three shelves of three 16x16 pictures with their gaps
    std::vector<PictureAtlas::Place> places;
    PictureAtlas::Place place{};
    atlas.BeginFrame();
    // The first frame only makes the keys known; places are given out in the second.
    for (int k = 0; k < Keys; ++k) atlas.Ask(static_cast<std::uint64_t>(k), {16, 16}, place);
    atlas.BeginFrame();
    std::vector<Answer> answers;
    for (int k = 0; k < Keys; ++k) {
        answers.push_back(atlas.Ask(static_cast<std::uint64_t>(k), {16, 16}, place));
        if (answers.back() == Answer::Paint) places.push_back(place);
    }
    // The tenth starts the atlas over; once that is full too, the rest of the frame draws directly.
    EXPECT_EQ(atlas.Refills(), 1);
    // Keys 0 to 8 fill the atlas, key 9 empties it, and keys 9 to 17 fill it again, so 9 + 9 = 18
    // are painted. Keys 18 and 19 would need a second refill in the same frame.
    ASSERT_EQ(places.size(), 18u);
    EXPECT_EQ(answers[18], Answer::Direct);
    EXPECT_EQ(answers[19], Answer::Direct);
    EXPECT_EQ(atlas.KeptCount(), 9u);
    // The two fillings are checked separately, because the second reuses the room of the first.
    ExpectApart({places.begin(), places.begin() + 9}, {64, 64});
    ExpectApart({places.begin() + 9, places.end()}, {64, 64});
    // The first nine lost their places with the refill.
    atlas.BeginFrame();
    // Key 0 was asked in the frame before, so it earns a place at once. The atlas is still full
    // from the second filling, and a new frame may empty it again.
    EXPECT_EQ(atlas.Ask(0, {16, 16}, place), Answer::Paint);
    EXPECT_EQ(atlas.Refills(), 2);
}

TEST(PictureAtlasTest, PicturesForOneFrameAreGivenUpWithTheFrame) {
    PictureAtlas atlas(64);
    atlas.BeginFrame();
    std::vector<PictureAtlas::Place> places;
    while (const auto place = atlas.FramePlace({10, 12})) places.push_back(*place);
    // Six pictures of 10 would take 60 of the 64 columns, so it is the gaps that stop at five. A
    // second shelf would need at least 24 rows.
    ASSERT_EQ(places.size(), 5u) << "one shelf of five in 16 rows";
    ExpectApart(places, {64, 16});
    atlas.BeginFrame();
    const auto again = atlas.FramePlace({10, 12});
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->TopLeft, places.front().TopLeft);
    EXPECT_FALSE(atlas.FramePlace({10, 17}).has_value()) << "taller than the frame pictures' texture";
    // Places lent for a frame have no key and do not count as kept.
    EXPECT_EQ(atlas.KeptCount(), 0u);
}

TEST(PictureAtlasTest, AKeyAskedAtAnotherSizeIsPlacedAgain) {
    PictureAtlas atlas(256);
    PictureAtlas::Place place{};
    atlas.BeginFrame();
    atlas.Ask(3, {10, 10}, place);
    atlas.BeginFrame();
    ASSERT_EQ(atlas.Ask(3, {10, 10}, place), Answer::Paint);
    atlas.BeginFrame();
    // The key is already known, so the new size is painted at once, without a frame of Direct
    // first.
    ASSERT_EQ(atlas.Ask(3, {12, 12}, place), Answer::Paint);
    EXPECT_EQ(place.Size, glm::ivec2(12, 12));
    // The new place replaces the old one in the count; one key never holds two.
    EXPECT_EQ(atlas.KeptCount(), 1u);
}

}  // namespace
