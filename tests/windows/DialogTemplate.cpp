/*
 * Parses a classic dialog template from raw bytes into a DialogTemplate: the header, an optional
 * font, then each item. A Cursor reads the bytes as little-endian 16-bit words. Once a read runs
 * past the end, the Cursor flags failure and returns 0, so the item loop stops and the parse
 * reports false. Menu and class names are read and dropped, each item starts on a 4-byte boundary
 * counted from the first byte, and each item's creation data is skipped.
 */
#include "tests/windows/DialogTemplate.h"

namespace orvtest {

namespace {

constexpr std::uint32_t kDsSetFont = 0x40;

class Cursor {
public:
    explicit Cursor(const std::vector<unsigned char>& b) : b_(b) {}
    bool ok() const { return ok_; }
    std::uint16_t word() {
        // at_ does not move on failure, so every later read fails as well.
        if (at_ + 2 > b_.size()) return ok_ = false, 0;
        const auto v = static_cast<std::uint16_t>(b_[at_] | b_[at_ + 1] << 8);
        at_ += 2;
        return v;
    }
    std::uint32_t dword() {
        // The low word is read in its own statement so that it comes first; inside one expression
        // the two calls could run in either order.
        const std::uint32_t low = word();
        return low | std::uint32_t(word()) << 16;
    }
    // A zero-terminated UTF-16 text, narrowed (the templates here hold ASCII).
    std::string text() {
        std::string s;
        // Stops at a zero word or at the end, and keeps only the low byte of each character.
        for (std::uint16_t c = word(); ok_ && c != 0; c = word()) s += static_cast<char>(c & 0xFF);
        return s;
    }
    // A name-or-ordinal field: 0xFFFF and a number, or a text.
    int ordinalOrText(std::string* textOut) {
        const std::uint16_t first = word();
        // For example, the bytes FF FF 82 00 give 0x82 and no text.
        if (first == 0xFFFF) return word();
        // A lone zero is an empty field: no ordinal, and textOut is left unchanged.
        if (first == 0) return -1;
        // Any other first word is already the first character of the text.
        std::string s(1, static_cast<char>(first & 0xFF));
        s += text();
        if (textOut) *textOut = s;
        return -1;
    }
    // Rounds up to a multiple of four, for example 18 to 20. It may step past the end, and the
    // next read then fails.
    void alignToDword() { at_ = (at_ + 3) & ~std::size_t(3); }

private:
    const std::vector<unsigned char>& b_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

}  // namespace

bool parseDialogTemplate(const std::vector<unsigned char>& bytes, DialogTemplate& dialog) {
    Cursor c(bytes);
    dialog.style = c.dword();
    dialog.extendedStyle = c.dword();
    const std::uint16_t count = c.word();
    dialog.x = static_cast<std::int16_t>(c.word());
    dialog.y = static_cast<std::int16_t>(c.word());
    dialog.cx = static_cast<std::int16_t>(c.word());
    dialog.cy = static_cast<std::int16_t>(c.word());
    c.ordinalOrText(nullptr);  // menu
    c.ordinalOrText(nullptr);  // class
    dialog.title = c.text();
    // The point size and face are present only when the set-font bit is in the style.
    if (dialog.style & kDsSetFont) {
        dialog.pointSize = c.word();
        dialog.face = c.text();
    }
    for (std::uint16_t i = 0; i < count && c.ok(); ++i) {
        c.alignToDword();
        DialogItem item;
        item.style = c.dword();
        c.dword();  // extended style
        item.x = static_cast<std::int16_t>(c.word());
        item.y = static_cast<std::int16_t>(c.word());
        item.cx = static_cast<std::int16_t>(c.word());
        item.cy = static_cast<std::int16_t>(c.word());
        item.id = c.word();
        item.classOrdinal = c.ordinalOrText(&item.className);
        item.textOrdinal = c.ordinalOrText(nullptr);
        // The creation data length is in bytes and is skipped in whole words, so 3 bytes skip 2
        // words.
        const std::uint16_t extra = c.word();
        for (std::uint16_t k = 0; k < (extra + 1) / 2; ++k) c.word();
        dialog.items.push_back(item);
    }
    // True only when no read ran past the end and all count items were read.
    return c.ok() && dialog.items.size() == count;
}

}  // namespace orvtest
