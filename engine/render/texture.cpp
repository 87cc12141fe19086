#include "engine/render/texture.h"

#include <algorithm>
#include <cstring>

#include "engine/fs/data_manager.h"
#include "engine/fs/file_system.h"
#include "engine/log/log.h"
#include "engine/render/render.h"
#include "engine/script/script.h"
#include "engine/text/format.h"

namespace kiln
{

using namespace plat;

namespace
{

bool IsPowerOfTwo(int32_t v)
{
    return v > 0 && (v & (v - 1)) == 0;
}

// Rows of a level as it lies in memory: pixel rows, or rows of 4 x 4 blocks.
int32_t LevelRows(const PixelFormat& format, int32_t height)
{
    return format.compressed ? std::max(1, height / 4) : height;
}

// Copies `rows` rows between buffers whose rows lie `fromPitch` and `toPitch` bytes apart,
// each row as long as the shorter of the two.
void CopyRows(uint8_t* to, int64_t toPitch, const uint8_t* from, int64_t fromPitch, int32_t rows)
{
    const size_t n = size_t(std::min(toPitch, fromPitch));
    for (int32_t r = 0; r < rows; ++r)
        std::memcpy(to + size_t(r) * size_t(toPitch), from + size_t(r) * size_t(fromPitch), n);
}

// An image level's rows lie back to back.
int64_t ImagePitch(const Image& image, int32_t level, int32_t rows)
{
    return rows > 0 ? image.LevelSize(level) / rows : 0;
}

PathRecord WithExtension(const PathRecord& path, const char* extension)
{
    PathRecord p = path;
    p.extension = extension;
    p.Join();
    return p;
}

std::string FileNameOf(const PathRecord& path)
{
    return path.extension.empty() ? path.name : path.name + "." + path.extension;
}

// Reads an image and, when the mask beside it exists on disk, takes the mask's first channel
// as its alpha; a mask that fails to read is skipped.
int ReadImageWithMask(Image& image, const PathRecord& path)
{
    if (int rc = cDataManager::ReadImage(&image, path); rc != 0)
        return rc;
    PathRecord mask = WithExtension(path, "alpha");
    if (cFileSystem::FileExists(mask)) {
        Image alpha;
        if (cDataManager::ReadImage(&alpha, mask) == 0)
            Image::CopyAlpha(alpha, image);
    }
    return 0;
}

// Every alpha byte of every level at full: one byte of each pixel of `size` bytes.
bool AlphaBytesFull(const Image& image, int32_t size, int32_t offset)
{
    for (int32_t level = 0; level < image.levelCount; ++level) {
        const uint8_t* p = image.LevelData(level);
        const int64_t bytes = image.LevelSize(level);
        if (!p)
            return false;
        for (int64_t i = offset; i < bytes; i += size)
            if (p[i] != 255)
                return false;
    }
    return true;
}

// Whether the image has no texel anything shows through; compressed formats count as not.
bool IsOpaque(const Image& image)
{
    switch (image.format.id) {
    case PF_L8:
    case PF_R5G6B5:
    case PF_R8G8B8:
    case PF_R8G8B8X8:
        return true;
    case PF_L8A8:
        return AlphaBytesFull(image, 2, 1);
    case PF_R8G8B8A8:
        return AlphaBytesFull(image, 4, 3);
    default:
        return false;
    }
}

void RunSideScript(const PathRecord& path)
{
    PathRecord script = WithExtension(path, "lua");
    if (cFileSystem::FileExists(script))
        luafile(script);
}

} // namespace

cTexture::cTexture(const std::string& n) : name(n) {}

cTexture::~cTexture()
{
    if (deviceTexture && g_Render)
        OnDeleteContext();
    delete deviceTexture;
}

void cTexture::SetWanted(bool value)
{
    if (filePath.IsEmpty())
        return;
    if (value != wanted)
        readFailed = false;
    wanted = value;
}

bool cTexture::UploadLevels(DeviceTexture* device, const Image& image)
{
    const int32_t deviceLevels = int32_t(device->texture->GetLevelCount());
    const int32_t levels = std::min<int32_t>(image.levelCount, deviceLevels);
    // The device makes only the storage of its levels: each one gets its pixels here, and a
    // level the image has none for goes up cleared, as the device made it.
    for (int32_t i = 0; i < deviceLevels; ++i) {
        D3DLOCKED_RECT locked{};
        if (FAILED(device->texture->LockRect(UINT(i), &locked, nullptr, 0)))
            return false;
        if (i < levels) {
            // Device rows may be wider than the image's: copy row by row by the real pitch.
            const int32_t rows = LevelRows(image.format, std::max(image.height >> i, 1));
            CopyRows(static_cast<uint8_t*>(locked.pBits), locked.Pitch, image.LevelData(i),
                     ImagePitch(image, i, rows), rows);
        }
        if (FAILED(device->texture->UnlockRect(UINT(i))))
            return false;
    }
    return true;
}

bool cTexture::OnCreateContext()
{
    if (deviceTexture) {
        LogMessage("cTexture", LOG_WARNING, "OnCreateContext '%s'. Device texture already exist.", name);
        return false;
    }
    if (!keptImage || !g_Render)
        return false;
    // Three-byte pixels go to the device's four-byte format: widened here, the texture is
    // from now on of that format, and reads back as such.
    keptImage->ExpandRGB();
    const Image& image = *keptImage;
    const int32_t w = std::max(image.width, 1), h = std::max(image.height, 1);
    if (!IsPowerOfTwo(w))
        LogMessage("cTexture", LOG_WARNING, "OnCreateContext '%s'. NPOT texture width", name);
    if (!IsPowerOfTwo(h))
        LogMessage("cTexture", LOG_WARNING, "OnCreateContext '%s'. NPOT texture height", name);
    DeviceTexture description;
    description.width = w;
    description.height = h;
    description.depth = 1;
    description.format = image.format;
    description.filter = image.levelCount > 1 ? 2 : 1;
    description.address = addressMode;
    DeviceTexture* device = g_Render->CreateTexture(&description);
    if (!device || !UploadLevels(device, image)) {
        // The pixels go: a texture the device refused is not tried again at every rebuild.
        // A file texture waits for a new wanted state, as after a failed read.
        delete device;
        device = nullptr;
        LogMessage("cTexture", LOG_WARNING, "OnCreateContext '%s'. Can't create texture", name);
        readFailed = !filePath.IsEmpty();
    }
    deviceTexture = device;
    opaque = device && IsOpaque(image);
    keptImage.reset();
    return true;
}

void cTexture::OnDeleteContext()
{
    if (!deviceTexture) {
        if (wanted)
            LogMessage("cTexture", LOG_WARNING, "OnDeleteContext '%s'. Device texture not found.", name);
        return;
    }
    if (filePath.IsEmpty()) {
        // A memory texture has nothing to load from again: its pixels come back from the
        // device into the kept image.
        const DeviceTexture& d = *deviceTexture;
        auto image = std::make_unique<Image>(d.format.id, d.width, d.height,
                                             d.filter < 2 ? 1 : FullLevelCount(d.width, d.height));
        const int32_t levels = std::min<int32_t>(image->levelCount, int32_t(d.texture->GetLevelCount()));
        for (int32_t i = 0; i < levels; ++i) {
            D3DLOCKED_RECT locked{};
            if (FAILED(d.texture->LockRect(UINT(i), &locked, nullptr, D3DLOCK_READONLY)))
                continue;
            const int32_t rows = LevelRows(image->format, std::max(image->height >> i, 1));
            CopyRows(image->LevelData(i), ImagePitch(*image, i, rows),
                     static_cast<const uint8_t*>(locked.pBits), locked.Pitch, rows);
            d.texture->UnlockRect(UINT(i));
        }
        keptImage = std::move(image);
    }
    delete deviceTexture;
    deviceTexture = nullptr;
}

void cTexture::SetImage(const Image* image)
{
    OnDeleteContext();
    keptImage.reset();
    if (image) {
        keptImage = image->Clone();
        OnCreateContext();
    }
    filePath = PathRecord();
    alphaPath = PathRecord();
    wanted = false;
    readFailed = false;
}

bool cTexture::Apply()
{
    if (filePath.IsEmpty())
        return false;
    if (wanted && !deviceTexture) {
        // A failed read or a texture the device refused waits for a new wanted state.
        if (readFailed || keptImage)
            return false;
        auto image = std::make_unique<Image>();
        if (cDataManager::ReadImage(image.get(), filePath) != 0) {
            LogMessage("cTexture", LOG_WARNING, "Apply can't load texture: %s", FileNameOf(filePath));
            readFailed = true;
            return true;
        }
        if (!alphaPath.IsEmpty()) {
            Image mask;
            if (cDataManager::ReadImage(&mask, alphaPath) != 0)
                LogMessage("cTexture", LOG_WARNING, "Apply can't load alpha: %s", FileNameOf(alphaPath));
            else
                Image::CopyAlpha(mask, *image);
        }
        keptImage = std::move(image);
        OnCreateContext();
        return true;
    }
    if (wanted)
        return false;
    if (deviceTexture) {
        OnDeleteContext();
        keptImage.reset();
        return true;
    }
    keptImage.reset();
    return false;
}

TextureRegistry& Textures()
{
    static TextureRegistry registry;
    return registry;
}

TexturePtr RegisterTexture(const std::string& name, const Image& image)
{
    auto texture = std::make_shared<cTexture>(name);
    texture->keptImage = image.Clone();
    texture->OnCreateContext();
    Textures()[name] = texture;
    return texture;
}

TexturePtr RegisterTextureFile(const std::string& name, const PathRecord& file, const PathRecord& alpha)
{
    auto texture = std::make_shared<cTexture>(name);
    texture->filePath = file;
    texture->alphaPath = alpha;
    Textures()[name] = texture;
    return texture;
}

TexturePtr GetTexture(const std::string& name)
{
    return Textures()[name];
}

PathRecord FindImageFile(const PathRecord& base)
{
    for (const char* extension : {".png", ".jpg", ".pvr"}) {
        PathRecord candidate(base, extension);
        if (cFileSystem::FileExists(candidate))
            return candidate;
    }
    return PathRecord();
}

int LoadTexture(const PathRecord& given, bool deferred)
{
    PathRecord path = given.extension.empty() ? FindImageFile(given) : given;
    if (path.full.empty())
        return 2;
    const std::string name = path.name;
    if (deferred) {
        if (!cFileSystem::FileExists(path))
            return 2;
        PathRecord mask = WithExtension(path, "alpha");
        RegisterTextureFile(name, path, cFileSystem::FileExists(mask) ? mask : PathRecord());
    } else {
        Image image;
        if (int rc = ReadImageWithMask(image, path); rc != 0)
            return rc;
        RegisterTexture(name, image);
    }
    RunSideScript(path);
    return 0;
}

int ReloadTexture(const PathRecord& given, const std::string& name)
{
    PathRecord path = given.extension.empty() ? FindImageFile(given) : given;
    if (path.full.empty())
        return 2;
    Image image;
    if (int rc = ReadImageWithMask(image, path); rc != 0)
        return rc;
    auto it = Textures().find(name);
    if (it != Textures().end() && it->second)
        it->second->SetImage(&image); // holders keep their texture object
    else
        RegisterTexture(name, image);
    RunSideScript(path);
    return 0;
}

void RecreateDeviceTextures()
{
    for (auto& [name, texture] : Textures()) {
        if (!texture)
            continue;
        if (texture->keptImage)
            texture->OnCreateContext();
        else if (texture->wanted)
            texture->Apply();
    }
}

void ReleaseDeviceTextures()
{
    for (auto& [name, texture] : Textures())
        if (texture)
            texture->OnDeleteContext();
}

std::string DescribeTexture(const cTexture& t, int64_t* deviceBytes)
{
    int32_t w = 0, h = 0;
    if (t.deviceTexture) {
        w = t.deviceTexture->width;
        h = t.deviceTexture->height;
    } else if (t.keptImage) {
        w = std::max(t.keptImage->width, 1);
        h = std::max(t.keptImage->height, 1);
    }
    PixelFormat format;
    if (t.keptImage)
        format = t.keptImage->format;
    else if (t.deviceTexture)
        format = t.deviceTexture->format;
    int64_t bytes = 0;
    std::string memory = "-";
    if (t.deviceTexture) {
        bytes = ImageByteSize(w, format, h);
        if (bytes < 1024)
            memory = Format("%i B", int(bytes));
        else if (bytes <= 1048575)
            memory = Format("%.2f KB", double(bytes) / 1024.0);
        else
            memory = Format("%.2f MB", double(bytes) / 1048576.0);
    }
    if (deviceBytes)
        *deviceBytes = bytes;
    return Format("  %-40s | %10s | %15s | %s", t.name, Format("%ix%i", w, h), memory, format.Name());
}

int DumpTextures()
{
    if (!g_Logger)
        return 0;
    LogConsoleSink* console = g_Logger->GetConsole();
    HtmlLog* html = g_Logger->GetHtmlLog();
    auto print = [&](const std::string& line) {
        if (console)
            console->Print("%s", FormatArg(line), kNoArg);
        if (html)
            html->Print("%s", FormatArg(line));
    };
    print("Dump textures:\n");
    int64_t total = 0;
    for (const auto& [name, texture] : Textures()) {
        if (!texture)
            continue;
        int64_t bytes = 0;
        print(DescribeTexture(*texture, &bytes) + "\n");
        total += bytes;
    }
    print("  ----------------\n");
    print(Format("  Total size: %.2f KB\n", double(total) / 1024.0));
    return 0;
}

} // namespace kiln
