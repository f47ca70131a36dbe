/*
 * Finds a bitmap or icon resource by number and decodes its bytes as BMP; a lookup that yields no
 * data gives null without calling the decoder.
 */
#include "gui/editor/Pictures.h"

#include "gui/draw/BmpCodec.h"
#include "platform/resources.h"

namespace orv {

std::unique_ptr<Bitmap> loadPicture(int id) {
    const platform::ResourceBytes bytes = platform::findResource(id, platform::ResourceType::Bitmap);
    return bytes.data ? decodeBmp(bytes.data, bytes.size) : nullptr;
}

std::unique_ptr<Bitmap> loadIcon(int id) {
    const platform::ResourceBytes bytes = platform::findResource(id, platform::ResourceType::Icon);
    return bytes.data ? decodeBmp(bytes.data, bytes.size) : nullptr;
}

}  // namespace orv
