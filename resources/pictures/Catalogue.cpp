/*
 * Lists the picture resources as Picture records, each pairing a resource number, a kind, an
 * output file name and a deferred draw function. sharedPictures builds the fixed set from the knob
 * and puck tables plus four face pictures. buildPictures adds the two pictures of one deliverable,
 * using its name as a file prefix. encodePicture is where a stored draw function is finally called
 * and its bitmap encoded, so building the lists draws nothing.
 */
#include "resources/pictures/Catalogue.h"

#include "gui/draw/BmpCodec.h"
#include "resources/pictures/Controls.h"
#include "resources/pictures/Panels.h"

namespace orv::pictures {

namespace {

// For example, 105 gives "bitmap_105.bmp".
std::string bitmapFile(int id) { return "bitmap_" + std::to_string(id) + ".bmp"; }

struct KnobResource {
    int id;
    bool vertical;
    KnobState state;
};

// Each entry maps a resource number to an orientation and a tint state. The first five are
// vertical knobs and the last five horizontal ones.
constexpr KnobResource kKnobs[] = {
    {105, true, KnobState::Normal},  {123, true, KnobState::State0},  {108, true, KnobState::State1},
    {124, true, KnobState::State2},  {122, true, KnobState::State3},  {109, false, KnobState::Normal},
    {120, false, KnobState::State0}, {118, false, KnobState::State1}, {121, false, KnobState::State2},
    {119, false, KnobState::State3},
};

struct PuckResource {
    int id;
    AxisMark x;
    AxisMark y;
    bool synced;
};

// Icon numbers by the pair of axis marks; 128 is the tempo-sync puck.
constexpr PuckResource kPucks[] = {
    {125, AxisMark::None, AxisMark::None, false},     {132, AxisMark::None, AxisMark::State0, false},
    {129, AxisMark::None, AxisMark::State2, false},   {127, AxisMark::State0, AxisMark::None, false},
    {134, AxisMark::State0, AxisMark::State0, false}, {131, AxisMark::State0, AxisMark::State2, false},
    {126, AxisMark::State2, AxisMark::None, false},   {133, AxisMark::State2, AxisMark::State0, false},
    {130, AxisMark::State2, AxisMark::State2, false}, {128, AxisMark::None, AxisMark::None, true},
};

}  // namespace

std::vector<Picture> sharedPictures() {
    std::vector<Picture> out;
    for (const KnobResource& k : kKnobs)
        out.push_back({k.id, PictureKind::Bitmap, bitmapFile(k.id), [k] { return drawKnob(k.vertical, k.state); }});
    for (const PuckResource& p : kPucks)
        out.push_back({p.id, PictureKind::Icon, "icon_" + std::to_string(p.id) + ".bmp",
                       [p] { return drawPuck(p.x, p.y, p.synced); }});
    out.push_back({111, PictureKind::Bitmap, bitmapFile(111), drawStatusField});
    out.push_back({112, PictureKind::Bitmap, bitmapFile(112), drawButtonDown});
    out.push_back({113, PictureKind::Bitmap, bitmapFile(113), drawButtonUp});
    out.push_back({114, PictureKind::Bitmap, bitmapFile(114), drawCellPressed});
    return out;
}

std::vector<Picture> buildPictures(const Deliverable& d) {
    // For the deliverable named "Helicor", the about picture becomes "Helicor_bitmap_106.bmp", so
    // builds sharing resource numbers write distinct files.
    const std::string prefix = std::string(d.name) + "_";
    return {
        {106, PictureKind::Bitmap, prefix + bitmapFile(106), [d] { return drawAbout(d); }},
        {115, PictureKind::Bitmap, prefix + bitmapFile(115), [d] { return drawBackground(d); }},
    };
}

std::vector<unsigned char> encodePicture(const Picture& p) {
    // Icons keep the alpha channel that drawPuck sets; bitmaps drop it and are stored as 24-bit.
    return encodeBmp(p.draw(), p.kind == PictureKind::Icon ? BmpFormat::Bgra32 : BmpFormat::Rgb24);
}

}  // namespace orv::pictures
