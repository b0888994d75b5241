#include "system/Gates/GateKey.h"

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "_KTL_/Lang/MemBlock.h"
#include "testing/AsrtDeath.h"

namespace GateKey_test {

namespace {

constexpr std::uint64_t kHddClassXor = 0xf82f227a353dfff7ULL ^ 0xfe90b757aed0b450ULL;

// Through the virtual operator of Cell, as the gate table compares keys.
bool Same(const Cell& a, const Cell& b)
{
    return a == b;
}

} // namespace

// Runs first: no default disk key is made before it in this process.
TEST(HddGateKey, DefaultKeysTakeTheNextDocumentNumbers)
{
    HddGateKey first;
    std::unique_ptr<Cell> second(HddGateKey::Create());
    const HddGateKey& made = static_cast<const HddGateKey&>(*second);
    EXPECT_STREQ(first.GetPath().String(), "document01.orbak");
    EXPECT_STREQ(made.GetPath().String(), "document02.orbak");
    EXPECT_FALSE(Same(first, made));
    EXPECT_NE(first.Hash(), made.Hash());
    EXPECT_EQ(first.Hash(), kHddClassXor ^ 0x4f7228525d2da120ULL);

    HddGateKey third;
    EXPECT_STREQ(third.GetPath().String(), "document03.orbak");
}

TEST(GateKey, KindsAnswerTheirIdentityAndGateClass)
{
    struct Case {
        const GateKey& key;
        std::uint64_t cell_key;
        const char* name;
        std::uint64_t gate_key;
    };
    const HddGateKey hdd(Path<char>("a.orbak"));
    const Case cases[] = {
        {hdd, 0xfe90b757aed0b450ULL, "HddGateKey", 0xf82f227a353dfff7ULL},
        {s_clipboardgatekey, 0xb44cd4c7bee51364ULL, "ClipboardGateKey", 0xe369951d84d39b26ULL},
        {s_dragdropgatekey, 0xe0452510142f755dULL, "DragDropGateKey", 0x98d0bdcef3b03e92ULL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.key.CellSKey(), c.cell_key) << c.name;
        EXPECT_EQ(c.key.ParentSKey(), 0x9985c70673564b29ULL) << c.name;
        EXPECT_STREQ(c.key.CellName(), c.name);
        EXPECT_EQ(c.key.GateCellSKey(), c.gate_key) << c.name;
    }
    EXPECT_EQ(GateKey::CellSKeyStat(), 0x9985c70673564b29ULL);
    EXPECT_EQ(GateKey::ParentSKeyStat(), Cell::CellSKeyStat());
    EXPECT_EQ(GateKey::Create(), nullptr);
}

// Published FNV-1a values for the ASCII paths.
TEST(HddGateKey, HashIsFnv1aOfThePathXorTheClassKeys)
{
    struct Case {
        const char* path;
        std::uint64_t fnv1a;
    };
    const Case cases[] = {
        {"a", 0xaf63dc4c8601ec8cULL},
        {"foobar", 0x85944171f73967e8ULL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HddGateKey(Path<char>(c.path)).Hash() ^ kHddClassXor, c.fnv1a) << c.path;
}

// 0x80 enters as 0xffffffffffffff80; the unsigned byte would give
// 0xaf643d4c8602915f.
TEST(HddGateKey, HashTakesHighBytesSignExtended)
{
    const std::uint64_t one_step = (0xcbf29ce484222325ULL ^ 0xffffffffffffff80ULL) * 0x100000001b3ULL;
    ASSERT_EQ(one_step, 0x509c0cb379fdec5fULL);
    EXPECT_EQ(HddGateKey(Path<char>("\x80")).Hash() ^ kHddClassXor, one_step);
}

TEST(GateKey, EqualityAndHashFollowTheKind)
{
    const HddGateKey a(Path<char>("/tmp/x.orbak"));
    const HddGateKey a_again(Path<char>("/tmp/x.orbak"));
    const HddGateKey b(Path<char>("/tmp/y.orbak"));
    EXPECT_TRUE(Same(a, a_again));
    EXPECT_EQ(a.Hash(), a_again.Hash());
    EXPECT_FALSE(Same(a, b));

    const ClipboardGateKey clip;
    const DragDropGateKey drag;
    EXPECT_TRUE(Same(clip, s_clipboardgatekey));
    EXPECT_TRUE(Same(drag, s_dragdropgatekey));
    EXPECT_EQ(clip.Hash(), 0xe369951d84d39b26ULL ^ 0xb44cd4c7bee51364ULL);
    EXPECT_EQ(drag.Hash(), 0x98d0bdcef3b03e92ULL ^ 0xe0452510142f755dULL);

    // Different kinds never meet, whichever side asks.
    const Cell* kinds[] = {&a, &clip, &drag};
    for (const Cell* x : kinds)
        for (const Cell* y : kinds)
            EXPECT_EQ(Same(*x, *y), x == y) << x->CellName() << " " << y->CellName();
}

TEST(HddGateKey, ExportedAndImportedKeyIsEqual)
{
    const HddGateKey src(Path<char>("/tmp/\xe9t\xe9.orbak"));
    MemBlock mb(1024);
    MemBlockWriter writer(mb);
    ASSERT_TRUE(src.Export(writer));
    // A count and one 16-bit value per character.
    EXPECT_EQ(mb.Size(), 4u + 2u * 14u);

    HddGateKey dst(Path<char>("other"));
    MemBlockReader reader(mb);
    ASSERT_TRUE(dst.Import(reader, 2018.31));
    EXPECT_TRUE(Same(dst, src));
    EXPECT_EQ(dst.Hash(), src.Hash());
}

TEST(HddGateKey, ImportOfAShortStreamAnswersFalseAndKeepsThePath)
{
    MemBlock mb(1024);
    MemBlockWriter writer(mb);
    const std::int32_t count = 5;
    writer.WriteNextRaw(&count, sizeof(count));
    writer.WriteNextRaw("ab", 2);

    HddGateKey key(Path<char>("kept.orbak"));
    MemBlockReader reader(mb);
    EXPECT_FALSE(key.Import(reader, 2018.31));
    EXPECT_STREQ(key.GetPath().String(), "kept.orbak");
}

TEST(HddGateKey, CopyTakesThePathOfADiskKey)
{
    const HddGateKey src(Path<char>("src.orbak"));
    HddGateKey dst(Path<char>("dst.orbak"));
    dst.Copy(src);
    EXPECT_TRUE(Same(dst, src));
}

TEST(HddGateKeyDeathTest, EmptyPathAndForeignCopyStop)
{
    EXPECT_ASRT({ HddGateKey key{Path<char>()}; }, "HddGateKey", "m_path.Count() != 0");
    EXPECT_ASRT({ HddGateKey key{Path<char>("")}; }, "HddGateKey", "m_path.Count() != 0");
    HddGateKey key(Path<char>("k.orbak"));
    EXPECT_ASRT(key.Copy(s_clipboardgatekey), "Copy", "src.CellSKey() == 0xfe90b757aed0b450");
}

}  // namespace GateKey_test
