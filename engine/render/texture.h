#pragma once
// Named textures: the image a texture comes from (a file with an optional ".alpha" mask, or
// pixels handed over in memory) and its device texture. They live in one registry by name,
// shared through shared pointers; file textures load when wanted and unload when not.
#include <map>
#include <memory>
#include <string>

#include "engine/fs/image.h"
#include "engine/fs/path_record.h"

namespace kiln
{

struct DeviceTexture;

class cTexture
{
  public:
    explicit cTexture(const std::string& name);
    ~cTexture();
    cTexture(const cTexture&) = delete;
    cTexture& operator=(const cTexture&) = delete;

    void SetWanted(bool wanted);
    // Brings a file texture on or off the device by its wanted flag; true when it acted.
    bool Apply();
    // Makes this a memory texture with the image's pixels (or none).
    void SetImage(const Image* image);
    // Puts the kept image on the device; false when there is none or it failed to get there,
    // in which case the image stays kept for the next re-creation.
    bool OnCreateContext();
    void OnDeleteContext();

    std::string name;
    DeviceTexture* deviceTexture = nullptr; // owned
    int32_t addressMode = 1;                // Direct3D address mode: 1 wrap, 3 clamp
    std::unique_ptr<Image> keptImage;
    PathRecord filePath;
    PathRecord alphaPath;
    bool wanted = false;
    // The file could not be read, or the device refused its pixels: it is not read again
    // until the path or the wanted flag changes, so a missing file costs one log line, not
    // one per frame.
    bool readFailed = false;
    // Every texel of the last image put on the device is fully opaque.
    bool opaque = false;

  private:
    bool UploadLevels(DeviceTexture* device, const Image& image);
};

using TexturePtr = std::shared_ptr<cTexture>;
using TextureRegistry = std::map<std::string, TexturePtr>;

// The process-wide registry. Walks over it skip empty entries.
TextureRegistry& Textures();

TexturePtr RegisterTexture(const std::string& name, const Image& image);
TexturePtr RegisterTextureFile(const std::string& name, const PathRecord& file, const PathRecord& alpha);
// The registry's entry, added empty for a name it does not hold.
TexturePtr GetTexture(const std::string& name);

int LoadTexture(const PathRecord& path, bool deferred);
int ReloadTexture(const PathRecord& path, const std::string& name);
PathRecord FindImageFile(const PathRecord& base);

void RecreateDeviceTextures();
void ReleaseDeviceTextures();

// The texture's line of the dump; *deviceBytes receives its device memory (0 when off it).
std::string DescribeTexture(const cTexture& texture, int64_t* deviceBytes);
int DumpTextures();

} // namespace kiln
