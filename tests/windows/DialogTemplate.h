// A classic dialog template (DLGTEMPLATE and its items) as a resource compiler writes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvtest {

struct DialogItem {
    std::uint32_t style = 0;
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::uint16_t id = 0;
    int classOrdinal = -1;  // 0x82 for a static control; -1 when the class is named
    std::string className;  // the named class
    int textOrdinal = -1;   // a resource number given as the item's text; -1 for a text
};

struct DialogTemplate {
    std::uint32_t style = 0;
    std::uint32_t extendedStyle = 0;
    std::int16_t x = 0, y = 0, cx = 0, cy = 0;
    std::string title;
    int pointSize = 0;
    std::string face;
    std::vector<DialogItem> items;
};

// False for bytes that are not a complete classic template.
bool parseDialogTemplate(const std::vector<unsigned char>& bytes, DialogTemplate& dialog);

}  // namespace orvtest
