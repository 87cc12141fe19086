// The texture registry over the recording device: loading by name with masks and side
// scripts, the wanted / applied life of file textures, device rebuilds and the dump line.
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/fs/path_record.h"
#include "engine/log/log.h"
#include "engine/render/texture.h"
#include "engine/script/script.h"
#include "image_files.h"
#include "platform/os/os.h"
#include "recording_fixture.h"
#include "support/test_paths.h"

namespace kiln_test
{
namespace
{

using namespace kiln;

// Builds w * h equal pixels as R, G, B, A bytes. The alpha is opaque unless given, so mask tests
// can tell a replaced alpha from the image's own.
std::vector<uint8_t> SolidRgba(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < w * h; ++i)
        bytes.insert(bytes.end(), {r, g, b, a});
    return bytes;
}

// Gives each test a running device and a fresh temporary folder for the images it writes, so files
// of the same name from other tests cannot be picked up.
class TextureTest : public RecordingRenderTest
{
  protected:
    void SetUp() override
    {
        RecordingRenderTest::SetUp();
        StartDevice();
        folder = MakeTempFolder();
    }
    void TearDown() override
    {
        // The registry is global and would carry textures into the next test. It is emptied before
        // the base class tears down its part, since the entries own device textures.
        Textures().clear();
        RecordingRenderTest::TearDown();
    }

    std::string File(const std::string& name) const { return folder + "/" + name; }

    // The first pixel's bytes on the device (B, G, R, A for the 32-bit formats).
    static std::vector<uint8_t> DevicePixel(const cTexture& t)
    {
        plat::D3DLOCKED_RECT locked{};
        // The locked pointer is only valid until the unlock, so the four bytes are copied out in
        // between. The texture must be on the device, and its first row must hold at least four
        // bytes.
        t.deviceTexture->texture->LockRect(0, &locked, nullptr, plat::D3DLOCK_READONLY);
        const uint8_t* p = static_cast<const uint8_t*>(locked.pBits);
        std::vector<uint8_t> pixel(p, p + 4);
        t.deviceTexture->texture->UnlockRect(0);
        return pixel;
    }

    std::string folder;
};

TEST_F(TextureTest, LoadWithoutExtensionPrefersPngAndNamesTheTextureAfterTheFile)
{
    ASSERT_TRUE(WritePngFile(File("tree.png"), 2, 2, SolidRgba(2, 2, 255, 0, 0)));
    ASSERT_TRUE(WriteJpegFile(File("tree.jpg"), 2, 2, 1, std::vector<uint8_t>(4, 9)));
    // Both files match the bare name. The red pixel checked below shows that the PNG was taken;
    // the JPEG is dark grey. A return value of 0 means success.
    EXPECT_EQ(LoadTexture(PathRecord(File("tree")), false), 0);
    TexturePtr t = Textures()["tree"];
    ASSERT_TRUE(t);
    ASSERT_NE(t->deviceTexture, nullptr);
    EXPECT_EQ(t->deviceTexture->format.id, PF_R8G8B8A8);
    EXPECT_EQ(DevicePixel(*t), (std::vector<uint8_t>{0, 0, 255, 255}));
    // Once uploaded, the pixels live on the device and the copy in memory is gone.
    EXPECT_EQ(t->keptImage, nullptr);
    EXPECT_EQ(FindImageFile(PathRecord(File("none"))).full, "");
}

TEST_F(TextureTest, MissingAndDamagedFilesRegisterNothing)
{
    EXPECT_EQ(LoadTexture(PathRecord(File("missing")), false), 2);
    // A deferred load also checks that the file exists, so a wrong name is reported at once with 2
    // and not at the first use. A file that exists but cannot be decoded gives 4.
    EXPECT_EQ(LoadTexture(PathRecord(File("missing.png")), true), 2);
    ASSERT_TRUE(WriteTextFile(File("bad.jpg"), "not a jpeg at all"));
    EXPECT_EQ(LoadTexture(PathRecord(File("bad.jpg")), false), 4);
    EXPECT_TRUE(Textures().empty());
}

TEST_F(TextureTest, AlphaMaskGivesItsGreyAsAlphaAndAMaskOfAnotherSizeIsIgnored)
{
    ASSERT_TRUE(WritePngFile(File("tree.png"), 4, 4, SolidRgba(4, 4, 0, 255, 0)));
    // The mask is a grey JPEG under another extension, found by the image's own name. Its grey of
    // 100 replaces the PNG's alpha of 255, while the colour bytes stay.
    ASSERT_TRUE(WriteJpegFile(File("tree.alpha"), 4, 4, 1, std::vector<uint8_t>(16, 100)));
    ASSERT_EQ(LoadTexture(PathRecord(File("tree.png")), false), 0);
    EXPECT_EQ(DevicePixel(*Textures()["tree"]), (std::vector<uint8_t>{0, 255, 0, 100}));

    ASSERT_TRUE(WritePngFile(File("bush.png"), 4, 4, SolidRgba(4, 4, 0, 0, 255, 200)));
    // A 2 by 2 mask cannot be matched pixel for pixel to a 4 by 4 image, so the image keeps its
    // own alpha of 200 and the load still succeeds.
    ASSERT_TRUE(WriteJpegFile(File("bush.alpha"), 2, 2, 1, std::vector<uint8_t>(4, 100)));
    ASSERT_EQ(LoadTexture(PathRecord(File("bush.png")), false), 0);
    EXPECT_EQ(DevicePixel(*Textures()["bush"])[3], 200);
}

TEST_F(TextureTest, DeferredLoadReadsFileAndMaskOnTheFirstApplyWhenWanted)
{
    ASSERT_TRUE(WritePngFile(File("rock.png"), 2, 2, SolidRgba(2, 2, 10, 20, 30)));
    ASSERT_TRUE(WriteJpegFile(File("rock.alpha"), 2, 2, 1, std::vector<uint8_t>(4, 50)));
    // A deferred load only registers the paths, with the mask's path already found. Nothing is
    // decoded or sent to the device until Apply runs on a wanted texture.
    ASSERT_EQ(LoadTexture(PathRecord(File("rock.png")), true), 0);
    TexturePtr t = Textures()["rock"];
    ASSERT_TRUE(t);
    EXPECT_EQ(t->deviceTexture, nullptr);
    EXPECT_EQ(calls.Count("CreateTexture"), 0u);
    EXPECT_EQ(t->alphaPath.extension, "alpha");
    EXPECT_FALSE(t->Apply()); // not wanted, not on the device
    t->SetWanted(true);
    // Apply returns true when it did some work, and false when the wanted state and the device
    // already agree, as in the calls before and after this one.
    EXPECT_TRUE(t->Apply());
    ASSERT_NE(t->deviceTexture, nullptr);
    EXPECT_EQ(DevicePixel(*t), (std::vector<uint8_t>{30, 20, 10, 50}));
    EXPECT_FALSE(t->Apply()); // already there
    t->SetWanted(false);
    // Dropping the texture keeps no pixels in memory, because the file can be read again when the
    // texture is next wanted.
    EXPECT_TRUE(t->Apply());
    EXPECT_EQ(t->deviceTexture, nullptr);
    EXPECT_EQ(t->keptImage, nullptr);
}

TEST_F(TextureTest, SideScriptRunsOncePerLoadAndForDeferredLoadsAtRegistration)
{
    ASSERT_TRUE(CreateScript());
    ASSERT_TRUE(WritePngFile(File("leaf.png"), 2, 2, SolidRgba(2, 2, 1, 2, 3)));
    // The script counts its own runs in a global, which lets the test see how often it was
    // executed. The script engine has to be created before the load.
    ASSERT_TRUE(WriteTextFile(File("leaf.lua"), "leafLoads = (leafLoads or 0) + 1\n"));
    ASSERT_EQ(LoadTexture(PathRecord(File("leaf.png")), true), 0);
    EXPECT_EQ(GetLuaNumber("leafLoads", 0), 1.0f);
    Textures()["leaf"]->SetWanted(true);
    // Reading the pixels later does not run the script a second time: it belongs to the load call,
    // not to the upload.
    Textures()["leaf"]->Apply();
    EXPECT_EQ(GetLuaNumber("leafLoads", 0), 1.0f);
    ASSERT_EQ(LoadTexture(PathRecord(File("leaf.png")), false), 0);
    EXPECT_EQ(GetLuaNumber("leafLoads", 0), 2.0f);
    DestroyScript();
}

TEST_F(TextureTest, SameFileNameInAnotherFolderReplacesTheTexture)
{
    std::string a = folder + "/a", b = folder + "/b";
    ASSERT_TRUE(plat::MakeDirectories(a) && plat::MakeDirectories(b));
    ASSERT_TRUE(WritePngFile(a + "/x.png", 2, 2, SolidRgba(2, 2, 255, 0, 0)));
    ASSERT_TRUE(WritePngFile(b + "/x.png", 2, 2, SolidRgba(2, 2, 0, 0, 255)));
    // Holding the first texture keeps it alive after it is replaced, so the pointers can be
    // compared without a new object turning up at the old address.
    TexturePtr first;
    ASSERT_EQ(LoadTexture(PathRecord(a + "/x.png"), false), 0);
    first = Textures()["x"];
    ASSERT_EQ(LoadTexture(PathRecord(b + "/x.png"), false), 0);
    EXPECT_EQ(Textures().size(), 1u);
    EXPECT_NE(Textures()["x"], first);
    // The registry key is the file name without folder or extension, so both files are x and the
    // second wins. Its blue comes first in the device's byte order.
    EXPECT_EQ(DevicePixel(*Textures()["x"]), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_NE(first->deviceTexture, nullptr); // its holder keeps the old one
}

TEST_F(TextureTest, ReloadReplacesPixelsInPlace)
{
    ASSERT_TRUE(WritePngFile(File("sign_en.png"), 2, 2, SolidRgba(2, 2, 0, 255, 0)));
    TexturePtr t = RegisterTexture("sign", MakeImage(PF_R8G8B8A8, 2, 2, SolidRgba(2, 2, 9, 9, 9)));
    // The name is given apart from the path, so a file called sign_en can fill the texture sign.
    // The object stays the same, and whoever holds it sees the new pixels, unlike a load, which
    // replaces the entry.
    ASSERT_EQ(ReloadTexture(PathRecord(File("sign_en.png")), "sign"), 0);
    EXPECT_EQ(Textures()["sign"], t);
    EXPECT_EQ(DevicePixel(*t), (std::vector<uint8_t>{0, 255, 0, 255}));
    // The path is not taken over, so the texture still counts as a memory texture and not as one
    // to be read from its file.
    EXPECT_TRUE(t->filePath.IsEmpty());
}

TEST_F(TextureTest, NonPowerOfTwoImageWarnsAndKeepsItsSize)
{
    // 300 and 200 are both no power of two, so each side logs its own warning. The image is
    // neither scaled nor padded: 300 * 200 = 60000 bytes go up as they are.
    TexturePtr t = RegisterTexture("wide", MakeImage(PF_L8, 300, 200, std::vector<uint8_t>(60000, 7)));
    EXPECT_TRUE(logs.Contains("OnCreateContext 'wide'. NPOT texture width", "cTexture"));
    EXPECT_TRUE(logs.Contains("OnCreateContext 'wide'. NPOT texture height", "cTexture"));
    EXPECT_TRUE(calls.Contains("CreateTexture(300, 200, 1, L8, MANAGED)"));
    EXPECT_EQ(t->deviceTexture->width, 300);
}

TEST_F(TextureTest, DeviceRebuildKeepsMemoryPixelsAndLeavesUnwantedFilesOff)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 3 * 3; ++i)
        bytes.push_back(uint8_t(i * 20 + 5));
    TexturePtr memory = RegisterTexture("odd", MakeImage(PF_L8, 3, 3, bytes));
    ASSERT_TRUE(WritePngFile(File("far.png"), 2, 2, SolidRgba(2, 2, 1, 1, 1)));
    TexturePtr file = RegisterTextureFile("far", PathRecord(File("far.png")), PathRecord());

    // Releasing copies a memory texture's pixels back from the device first, since there is no
    // file to read them from again. The kept copy is tight, 9 bytes without row padding.
    ReleaseDeviceTextures();
    EXPECT_EQ(memory->deviceTexture, nullptr);
    ASSERT_NE(memory->keptImage, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(memory->keptImage->LevelData(0), memory->keptImage->LevelData(0) + 9),
              bytes);
    RecreateDeviceTextures();
    ASSERT_NE(memory->deviceTexture, nullptr);
    // The file texture was never wanted, so a rebuild must not load it.
    EXPECT_EQ(file->deviceTexture, nullptr);

    // Row by row, by the device's pitch of 4 bytes for 3 pixels.
    plat::D3DLOCKED_RECT locked{};
    memory->deviceTexture->texture->LockRect(0, &locked, nullptr, plat::D3DLOCK_READONLY);
    ASSERT_EQ(locked.Pitch, 4);
    const uint8_t* p = static_cast<const uint8_t*>(locked.pBits);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(std::vector<uint8_t>(p + row * 4, p + row * 4 + 3),
                  std::vector<uint8_t>(bytes.begin() + row * 3, bytes.begin() + row * 3 + 3));
    memory->deviceTexture->texture->UnlockRect(0);
}

// Pixels the device refused are dropped with one log line: neither a device rebuild nor
// the next frames try again, for a memory texture or a wanted file texture.
TEST_F(TextureTest, FailedCreationDropsThePixelsAndIsNotTriedAgain)
{
    ASSERT_TRUE(WritePngFile(File("file.png"), 2, 2, SolidRgba(2, 2, 1, 1, 1)));
    struct Case {
        const char* name;
        void (*fault)(int);
        bool file;
    };
    // The faults cover both steps that can fail, creating the texture and filling it, and both
    // sources of pixels, memory and file.
    const Case cases[] = {
        {"created", plat::FailTextureCreations, false},
        {"uploaded", plat::FailTextureUploads, false},
        {"file", plat::FailTextureCreations, true},
    };
    for (const Case& c : cases) {
        logs.Clear();
        c.fault(1);
        TexturePtr t;
        if (c.file) {
            t = RegisterTextureFile(c.name, PathRecord(File("file.png")), PathRecord());
            t->SetWanted(true);
            // Apply reports that it did work even though the device refused the texture.
            EXPECT_TRUE(t->Apply()) << c.name;
        } else {
            t = RegisterTexture(c.name, MakeImage(PF_L8, 4, 4, std::vector<uint8_t>(16, 1)));
        }
        EXPECT_EQ(t->deviceTexture, nullptr) << c.name;
        EXPECT_EQ(t->keptImage, nullptr) << c.name;
        ReleaseDeviceTextures();
        RecreateDeviceTextures();
        t->Apply();
        EXPECT_EQ(t->deviceTexture, nullptr) << c.name;
        // A retry cannot go unnoticed: if it succeeded there would be a device texture, and if it
        // failed there would be a second log line.
        EXPECT_EQ(logs.Count(std::string("OnCreateContext '") + c.name + "'. Can't create texture"), 1u)
            << c.name;
        // Any fault still armed is cleared so that it cannot hit the next case's texture.
        plat::ClearGraphicsFaults();
    }
}

// Three-byte pixels are widened to the device's four-byte format, each colour kept and the
// fourth byte opaque, and come back the same after a device rebuild.
TEST_F(TextureTest, ThreeBytePixelsAreWidenedForTheDevice)
{
    const std::vector<uint8_t> bytes = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    TexturePtr t = RegisterTexture("rgb", MakeImage(PF_R8G8B8, 2, 2, bytes));
    auto devicePixels = [&] {
        plat::D3DLOCKED_RECT locked{};
        t->deviceTexture->texture->LockRect(0, &locked, nullptr, plat::D3DLOCK_READONLY);
        std::vector<uint8_t> out;
        for (int row = 0; row < 2; ++row) {
            // Rows are stepped by the device's pitch, and only the 2 * 4 = 8 bytes that hold
            // pixels are taken from each.
            const uint8_t* p = static_cast<const uint8_t*>(locked.pBits) + row * locked.Pitch;
            out.insert(out.end(), p, p + 8);
        }
        t->deviceTexture->texture->UnlockRect(0);
        return out;
    };
    const std::vector<uint8_t> wide = {10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255, 100, 110, 120, 255};
    ASSERT_NE(t->deviceTexture, nullptr);
    EXPECT_TRUE(calls.Contains("CreateTexture(2, 2, 1, X8R8G8B8, MANAGED)"));
    EXPECT_EQ(devicePixels(), wide);
    ReleaseDeviceTextures();
    RecreateDeviceTextures();
    ASSERT_NE(t->deviceTexture, nullptr);
    // The rebuild must neither widen the pixels a second time nor lose a byte, so the same 16
    // bytes are expected again.
    EXPECT_EQ(devicePixels(), wide);
}

TEST_F(TextureTest, FormatsWithoutADeviceFormatNeverReachTheDevice)
{
    // The image itself is valid, 8 by 8 at 4 bits per pixel in 32 bytes; it is the format that
    // cannot be used. The texture is still registered, just without a device texture.
    TexturePtr t = RegisterTexture("pvr", MakeImage(PF_PVRTC4_RGBA, 8, 8, std::vector<uint8_t>(32, 0)));
    EXPECT_EQ(t->deviceTexture, nullptr);
    EXPECT_TRUE(logs.Contains("OnCreateContext 'pvr'. Can't create texture"));
}

TEST_F(TextureTest, UnreadableFileIsLoggedOnceUntilItIsWantedAgain)
{
    TexturePtr t = RegisterTextureFile("gone", PathRecord(File("gone.png")), PathRecord());
    t->SetWanted(true);
    // A failed read is remembered, otherwise a wanted but missing file would be opened and logged
    // on each frame.
    for (int frame = 0; frame < 3; ++frame)
        t->Apply();
    EXPECT_EQ(logs.Count("Apply can't load texture: gone.png"), 1u);
    t->SetWanted(false);
    // Apply has to run while the texture is unwanted, as it would in a frame. After that, wanting
    // it again makes one new attempt and logs one more line.
    t->Apply();
    t->SetWanted(true);
    t->Apply();
    EXPECT_EQ(logs.Count("Apply can't load texture: gone.png"), 2u);
}

TEST_F(TextureTest, MissingMaskIsLoggedAndTheTextureStillLoads)
{
    ASSERT_TRUE(WritePngFile(File("cave.png"), 2, 2, SolidRgba(2, 2, 1, 2, 3)));
    // Registering by path does not look for the mask, so its absence only shows in Apply. It is
    // logged by file name and the image goes up without it.
    TexturePtr t = RegisterTextureFile("cave", PathRecord(File("cave.png")), PathRecord(File("cave.alpha")));
    t->SetWanted(true);
    EXPECT_TRUE(t->Apply());
    EXPECT_TRUE(logs.Contains("Apply can't load alpha: cave.alpha", "cTexture"));
    EXPECT_NE(t->deviceTexture, nullptr);
}

TEST_F(TextureTest, DescribeShowsSizeMemoryAndFormat)
{
    TexturePtr t = RegisterTexture("big", Image(PF_R8G8B8A8, 256, 256, 1));
    int64_t bytes = 0;
    std::string line = DescribeTexture(*t, &bytes);
    // One level of 256 * 256 pixels at 4 bytes each is 262144 bytes, shown as 256.00 KB.
    EXPECT_EQ(bytes, 262144);
    EXPECT_EQ(line, Format("  %-40s | %10s | %15s | %s", "big", "256x256", "256.00 KB", "R8G8B8A8"));

    TexturePtr off = RegisterTextureFile("off", PathRecord(File("off.png")), PathRecord());
    // A texture that is not on the device has no size or format to show. The byte count is set to
    // 0, not left at the earlier 262144, so a caller can add it to a total.
    EXPECT_EQ(DescribeTexture(*off, &bytes), Format("  %-40s | %10s | %15s | %s", "off", "0x0", "-", "?"));
    EXPECT_EQ(bytes, 0);
    TexturePtr small = RegisterTexture("small", Image(PF_L8, 8, 8, 1));
    DescribeTexture(*small, &bytes);
    // Below one kilobyte the size is given in whole bytes: 8 * 8 * 1 = 64.
    EXPECT_EQ(DescribeTexture(*small, &bytes).find("64 B") != std::string::npos, true);
}

TEST_F(TextureTest, DumpWithNoTexturesWritesTheHeaderAndAZeroTotal)
{
    std::string saved = g_AppPath;
    // The logger writes its file under this path, so it is pointed at the temporary folder for the
    // test and put back afterwards.
    g_AppPath = folder;
    {
        Logger logger(1024, 768);
        // Asking for an unknown name leaves an entry without a texture in the registry, and the
        // dump has to step over it.
        GetTexture("never"); // an empty entry is skipped
        EXPECT_EQ(DumpTextures(), 0);
    }
    g_AppPath = saved;
    // The logger went out of scope above, so the file is read only after its writer is gone.
    std::ifstream in(folder + "/_log.html");
    std::stringstream html;
    html << in.rdbuf();
    EXPECT_NE(html.str().find("Dump textures:"), std::string::npos);
    EXPECT_NE(html.str().find("----------------"), std::string::npos);
    EXPECT_NE(html.str().find("Total size: 0.00 KB"), std::string::npos);
}

} // namespace
} // namespace kiln_test
