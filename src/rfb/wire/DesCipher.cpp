#include "rfb/wire/DesCipher.h"

#include "runtime/Bytes.h"

#include <span>

namespace mirvala {
namespace {

// Bits are numbered from 1, the most significant first.
// clang-format off
constexpr quint8 INITIAL_PERMUTATION[] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17,  9, 1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
constexpr quint8 FINAL_PERMUTATION[] = {
    40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
    38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
    36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41,  9, 49, 17, 57, 25};
constexpr quint8 EXPANSION[] = {
    32,  1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9, 10, 11, 12, 13, 12, 13, 14, 15, 16, 17,
    16, 17, 18, 19, 20, 21, 20, 21, 22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32,  1};
constexpr quint8 ROUND_PERMUTATION[] = {
    16, 7, 20, 21, 29, 12, 28, 17,  1, 15, 23, 26,  5, 18, 31, 10,
     2, 8, 24, 14, 32, 27,  3,  9, 19, 13, 30,  6, 22, 11,  4, 25};
constexpr quint8 PERMUTED_CHOICE_1[] = {
    57, 49, 41, 33, 25, 17,  9,  1, 58, 50, 42, 34, 26, 18, 10,  2, 59, 51, 43, 35, 27, 19, 11,  3, 60, 52, 44, 36,
    63, 55, 47, 39, 31, 23, 15,  7, 62, 54, 46, 38, 30, 22, 14,  6, 61, 53, 45, 37, 29, 21, 13,  5, 28, 20, 12,  4};
constexpr quint8 PERMUTED_CHOICE_2[] = {
    14, 17, 11, 24,  1,  5,  3, 28, 15,  6, 21, 10, 23, 19, 12,  4, 26,  8, 16,  7, 27, 20, 13,  2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
constexpr int TOTAL_ROTATIONS[] = {1, 2, 4, 6, 8, 10, 12, 14, 15, 17, 19, 21, 23, 25, 27, 28};

/// Four rows for each S-box; a row's 16 entries are its hexadecimal digits from the left.
constexpr quint64 S_BOXES[8][4] = {
    {0xE4D12FB83A6C5907, 0x0F74E2D1A6CB9538, 0x41E8D62BFC973A50, 0xFC8249175B3EA06D},
    {0xF18E6B34972DC05A, 0x3D47F28EC01A69B5, 0x0E7BA4D158C6932F, 0xD8A13F42B67C05E9},
    {0xA09E63F51DC7B428, 0xD709346A285ECBF1, 0xD6498F30B12C5AE7, 0x1AD069874FE3B52C},
    {0x7DE3069A1285BC4F, 0xD8B56F03472C1AE9, 0xA690CB7DF13E5284, 0x3F06A1D8945BC72E},
    {0x2C417AB6853FD0E9, 0xEB2C47D150FA3986, 0x421BAD78F9C5630E, 0xB8C71E2D6F09A453},
    {0xC1AF92680D34E75B, 0xAF427C9561DE0B38, 0x9EF528C3704A1DB6, 0x432C95FABE17608D},
    {0x4B2EF08D3C975A61, 0xD0B7491AE35C2F86, 0x14BDC37EAF680592, 0x6BD814A7950FE23C},
    {0xD2846FB1A93E50C7, 0x1FD8A374C56B0E92, 0x7B419CE206ADF358, 0x21E74A8DFC90356B}};
// clang-format on

quint64 permute(quint64 value, int width, std::span<const quint8> table)
{
    quint64 result = 0;
    for (const int bit : table)
        result = result << 1 | (value >> (width - bit) & 1);
    return result;
}

quint64 rotate28(quint64 half, int count)
{
    constexpr quint64 MASK = (1 << 28) - 1;
    half &= MASK;
    return (half << count | half >> (28 - count)) & MASK;
}

quint32 roundFunction(quint32 half, quint64 subkey)
{
    const quint64 mixed = permute(half, 32, EXPANSION) ^ subkey;
    quint32 substituted = 0;
    for (int box = 0; box < 8; ++box) {
        const int group = mixed >> (42 - 6 * box) & 63;
        const int row = (group >> 4 & 2) | (group & 1);
        const int column = group >> 1 & 15;
        substituted = substituted << 4 | (S_BOXES[box][row] >> (60 - 4 * column) & 15);
    }
    return quint32(permute(substituted, 32, ROUND_PERMUTATION));
}

} // namespace

DesCipher::DesCipher(const QByteArray& key)
{
    constexpr quint8 MIRROR[] = {8, 7, 6, 5, 4, 3, 2, 1};
    quint64 mirrored = 0;
    for (const char byte : key.leftJustified(8, '\0', true))
        mirrored = mirrored << 8 | permute(quint8(byte), 8, MIRROR);

    const quint64 halves = permute(mirrored, 64, PERMUTED_CHOICE_1);
    for (size_t round = 0; round < encryptKeys.size(); ++round) {
        const int count = TOTAL_ROTATIONS[round];
        encryptKeys[round] =
            permute(rotate28(halves >> 28, count) << 28 | rotate28(halves, count), 56, PERMUTED_CHOICE_2);
    }
}

QByteArray DesCipher::encrypt(const QByteArray& blocks) const
{
    ByteWriter output;
    for (ByteReader input(blocks); !input.atEnd();) {
        const quint64 encrypted = encryptBlock(qFromBigEndian<quint64>(input.view(8).data()));
        output.u32(quint32(encrypted >> 32)).u32(quint32(encrypted));
    }
    return output.data();
}

quint64 DesCipher::encryptBlock(quint64 block) const
{
    block = permute(block, 64, INITIAL_PERMUTATION);
    auto left = quint32(block >> 32);
    auto right = quint32(block);
    for (const quint64 subkey : encryptKeys)
        left = std::exchange(right, left ^ roundFunction(right, subkey));
    return permute(quint64(right) << 32 | left, 64, FINAL_PERMUTATION);
}

} // namespace mirvala
