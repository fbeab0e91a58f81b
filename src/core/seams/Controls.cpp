/*
 * Maps each Picture to its store name through one switch, returning views of string literals,
 * which stay valid for the whole run.
 */
#include "core/seams/Controls.h"

namespace hc {

std::string_view PictureName(Picture picture)
{
    switch (picture) {
    case Picture::None: return "";
    case Picture::ImgHVACoff: return "ImgHVACoff";
    case Picture::imghvacAC: return "imghvacAC";
    case Picture::imghvacheat: return "imghvacheat";
    case Picture::imghvacoffbig: return "imghvacoffbig";
    case Picture::imghvacacbig: return "imghvacacbig";
    case Picture::imghvacheatbig: return "imghvacheatbig";
    case Picture::imgfanoff: return "imgfanoff";
    case Picture::imgfanon1: return "imgfanon1";
    case Picture::imgfanon2: return "imgfanon2";
    case Picture::imgfanon3: return "imgfanon3";
    case Picture::imgfanon4: return "imgfanon4";
    case Picture::imgcomputeroff: return "imgcomputeroff";
    case Picture::imgcomputerblink1: return "imgcomputerblink1";
    case Picture::imgcomputerblink2: return "imgcomputerblink2";
    case Picture::imgcoffeemade: return "imgcoffeemade";
    case Picture::imgcoffeeclean: return "imgcoffeeclean";
    // These two names differ from their enumerators, so a name cannot be derived from the
    // enumerator's spelling.
    case Picture::MusicGlyph: return "music";
    case Picture::ComputerGlyph: return "computer";
    }
    // A value outside the enumeration gives the same result as None, so a caller cannot tell the
    // two apart.
    return "";
}

} // namespace hc
