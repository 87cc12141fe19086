// Decodes arbitrary bytes as a JPEG file: every input must end in a result code, never in a
// crash, an overread or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/fs/image_readers.h"
#include "fuzz/support/touch_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string name = "fuzz.jpeg";
    kiln::Image image;
    if (kiln::DecodeJpeg(data, size, name, image) == 0)
        TouchLevel(image);
    return 0;
}
