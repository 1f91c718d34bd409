// The one no-case comparison of the pure logic.
#include "platform/ascii.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SameAsciiNoCase, FoldsOnlyTheAsciiLetters) {
    struct Case { const char *a, *b; bool same; };
    const std::vector<Case> cases = {
        {"Set Icon", "SET ICON", true},
        {"explorer.exe", "EXPLORER.EXE", true},
        {".LnK", ".lnk", true},
        {"", "", true},
        {"icon", "icon1", false},            // lengths differ
        {"@", "`", false},                   // the bytes before A and after Z fold to nothing
        {"[", "{", false},
        {"\xC4", "\xE4", false},             // a Latin-1 letter is no ASCII letter
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        EXPECT_EQ(SameAsciiNoCase(c.a, c.b), c.same);
        EXPECT_EQ(SameAsciiNoCase(c.b, c.a), c.same);
    }
}

}  // namespace
