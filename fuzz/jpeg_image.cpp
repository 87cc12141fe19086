// Decodes arbitrary bytes as a JPEG file: every input must end in a result code, never in a
// crash, an overread or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/fs/image_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string name = "fuzz.jpeg";
    kiln::Image image;
    if (kiln::DecodeJpeg(data, size, name, image) == 0) {
        // What ReadImage does next touches every byte of the level.
        image.SwapRedBlue();
        image.ExpandRGB();
    }
    return 0;
}
