#pragma once
// The pictures of the console's hidden store, plus the two glyphs that only
// the widgets' design shows. Only the desktop layer turns a name into pixels.
#include <string_view>

namespace hc {

enum class Picture {
    None,
    ImgHVACoff,
    imghvacAC,
    imghvacheat,
    imghvacoffbig,
    imghvacacbig,
    imghvacheatbig,
    imgfanoff,
    imgfanon1,
    imgfanon2,
    imgfanon3,
    imgfanon4,
    imgcomputeroff,
    imgcomputerblink1,
    imgcomputerblink2,
    imgcoffeemade,
    imgcoffeeclean,
    MusicGlyph,    // the musical note of every music widget, 10 x 19
    ComputerGlyph, // the design-time glyph of the computer widgets, 22 x 18
};

// The store name of a picture ("imgfanon1"); "" for None.
std::string_view PictureName(Picture picture);

} // namespace hc
