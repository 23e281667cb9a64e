/*
 * Checks which damaged input Base64 still decodes, and the length prefix and substitute characters
 * of its text forms.
 */
#include "foundation/Base64.h"

#include "support/Testing.h"

namespace mirvala::test {
namespace {

TEST(Base64, DecodingIsLenient)
{
    // Stray characters and a misplaced "=" are skipped, padding after data ends the decoding, and
    // a lone last character is dropped, since six bits make no byte.
    const std::pair<QString, QByteArray> cases[] = {
        {"YWJj", "abc"},   {"YW\r\n Jj", "abc"}, {"YWI", "ab"},     {"YQ==YWJj", "a"},
        {"=Y=WJj", "abc"}, {"YWJjY", "abc"},     {"Y中WJj", "abc"}, {"", ""},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(Base64::decode(text), bytes) << text.toStdString();
}

TEST(Base64, TextForms)
{
    // "AAFh" holds the bytes 0, 1 and "a": a two-byte length, then the text. "YWJj" has no fitting
    // length and decodes whole, and 65536 bytes overflow the prefix.
    EXPECT_EQ(Base64::encodeString("a"), "AAFh");
    EXPECT_EQ(Base64::decodeToString("AAFh"), "a");
    EXPECT_EQ(Base64::decodeToString("YWJj"), "abc");
    EXPECT_EQ(Base64::utf_encode("~~~???a"), "fn5-Pz8_YQ,,");
    EXPECT_EQ(Base64::urf_decode("fn5-Pz8_YQ,,"), "~~~???a");
    EXPECT_EQ(Base64::base64_url_encode("课件"), "AAbor77ku7Y,");
    EXPECT_EQ(Base64::base64_url_decode("AAbor77ku7Y,"), "课件");
    EXPECT_THROW(Base64::encodeString(QString(65536, 'x')), std::range_error);
}

} // namespace
} // namespace mirvala::test
