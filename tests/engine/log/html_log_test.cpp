#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "engine/app/game.h"
#include "engine/fs/path_record.h"
#include "engine/log/log.h"
#include "support/test_paths.h"

namespace
{

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The body of a log file: everything after the header's last line.
std::string Body(const std::string& file)
{
    const std::string start = "<body><p> \n";
    size_t at = file.find(start);
    return at == std::string::npos ? std::string() : file.substr(at + start.size());
}

std::string Escaped(const std::string& text)
{
    std::string path = kiln_test::MakeTempFolder() + "/escaped.html";
    {
        kiln::HtmlLog log(path);
        log.WriteEscaped(text);
        log.Close();
    }
    std::string body = Body(ReadAll(path));
    const std::string footer = "</p></body>\n</html>\n";
    return body.substr(0, body.size() - footer.size());
}

TEST(HtmlLog, HeaderAndFooterFrameTheFile)
{
    std::string path = kiln_test::MakeTempFolder() + "/log.html";
    {
        kiln::HtmlLog log(path);
        ASSERT_TRUE(log.IsOpen());
    }
    std::string file = ReadAll(path);
    EXPECT_EQ(file.rfind("<!DOCTYPE html PUBLIC '-//W3C//DTD XHTML 1.0 Strict//EN' ", 0), 0u);
    EXPECT_NE(file.find("  <title>kiln15 log file</title> \n"), std::string::npos);
    EXPECT_NE(file.find("    .warning { color:saddlebrown } \n"), std::string::npos);
    EXPECT_EQ(Body(file), "</p></body>\n</html>\n");
    // 17 header lines, each ending with a space and a line feed.
    size_t lines = 0;
    for (size_t at = 0; (at = file.find(" \n", at)) != std::string::npos; ++at)
        ++lines;
    EXPECT_EQ(lines, 17u);
}

TEST(HtmlLog, EscapingTable)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"a b", "a b"},
        {"a  b", "a&nbsp;&nbsp;b"},
        {" a", "&nbsp;a"},
        {"<&>\"'", "&lt;&amp;&gt;&quot;&#39;"},
        {"^612^^x", "12x"},
        {"^4red\n", "<span style='color:red'>red</span><br />\n"},
        {"^FF0000FFx", "F0000FFx"},
        {"^1a^7b", "<span style='color:blue'>a</span><span style='color:white'>b"},
        {"end^", "end"},
        // The character after "^" is taken whole, so the file stays valid UTF-8.
        {"^\xC3\xA9"
         "t\xC3\xA9",
         "t\xC3\xA9"},
        {"a^\xE2\x82\xAC!", "a!"},
        {"^\xF0\x9F\x98\x80x", "x"},
        {"^4r^\xC3\xA9x", "<span style='color:red'>r</span>x"},
        // A damaged byte after it is one character of its own.
        {"^\xFF"
         "a",
         "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Escaped(c.in), c.out) << c.in;
}

TEST(HtmlLog, LogLineThroughTheApplicationObject)
{
    kiln::g_AppPath = kiln_test::MakeTempFolder();
    {
        kiln::cGame game;
        kiln::LogMessage("cGame", kiln::LOG_WARNING, "Widget with name '%s' not found.", "menu");
        kiln::LogMessage("cGame", kiln::LOG_NORMAL, "ends\n");
        kiln::LogMessage("cGame", kiln::LOG_ERROR, "^4open span");
    }
    kiln::LogMessage("cGame", kiln::LOG_NORMAL, "after the application object");
    std::string file = ReadAll(kiln::g_AppPath + "/_log.html");
    EXPECT_NE(file.find("<span class='sender'>cGame: </span><span class='warning'>Widget with name "
                        "&#39;menu&#39; not found.</span><br />\n"),
              std::string::npos);
    EXPECT_NE(file.find("<span class='text'>ends<br />\n</span><br />\n"), std::string::npos);
    // A span the message left open is closed before the line ends.
    EXPECT_NE(file.find("<span class='error'><span style='color:red'>open span</span></span><br />\n"),
              std::string::npos);
    EXPECT_NE(file.find("System paths:"), std::string::npos);
    EXPECT_EQ(file.find("after the application object"), std::string::npos);
    EXPECT_EQ(file.substr(file.size() - 20), "</p></body>\n</html>\n");
}

} // namespace

namespace
{

// A script printing in a loop must not fill the disk: past its bound the file takes one
// line saying so and then nothing more, and still ends whole.
TEST(HtmlLog, GrowthStopsAtTheBoundWithOneLineSayingSo)
{
    const std::string path = kiln_test::MakeTempFolder() + "/bounded.html";
    {
        kiln::HtmlLog log(path, 4096);
        for (int i = 0; i < 2000; ++i) {
            log.Line("cScript", "^6", "a line printed again and again");
            log.Print("%s", kiln::FormatArg("printed text\n"));
        }
    }
    const std::string file = ReadAll(path);
    EXPECT_LT(file.size(), 4096u + 512u);
    size_t notes = 0;
    for (size_t at = file.find("The log file has reached 4096 bytes"); at != std::string::npos;
         at = file.find("The log file has reached", at + 1))
        ++notes;
    EXPECT_EQ(notes, 1u);
    EXPECT_EQ(file.substr(file.size() - 20), "</p></body>\n</html>\n");
}

// A FIFO in the place of the log file would block the start until someone read it.
TEST(HtmlLog, AFifoIsNotOpened)
{
    const std::string path = kiln_test::MakeTempFolder() + "/fifo.html";
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    kiln::HtmlLog log(path);
    EXPECT_FALSE(log.IsOpen());
}

} // namespace
