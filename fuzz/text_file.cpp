// Decodes arbitrary bytes as a text file (byte-order marks, UTF-16, UTF-8): invalid text is
// a result code, never an exception.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/fs/data_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string name = "fuzz.txt";
    std::string text;
    kiln::cDataManager::DecodeText(data, size, name, text);
    return 0;
}
