#include "system/WndGx/Ui/Resources/UiOptions.h"

#include <cstring>

#include <gtest/gtest.h>

namespace UiOptions_test {

TEST(UiOptions, OneInstanceWithTheDefaults)
{
    const UiOptions& options = UiOptions::Get();
    EXPECT_EQ(&options, &UiOptions::Get());
    const struct {
        int word;
        float value;
    } sizes[] = {{0, 5}, {1, 20}, {2, 3}, {3, 18}, {4, 8}, {5, 10}, {6, 180}, {7, 0.5f}};
    for (const auto& s : sizes) {
        float value;
        std::memcpy(&value, reinterpret_cast<const char*>(&options) + 4 * s.word, 4);
        EXPECT_EQ(value, s.value) << "word " << s.word;
    }
    const struct {
        int n;
        uint32_t colour;
    } colours[] = {{1, 0xFF031622}, {8, 0x3FFFFFFF}, {11, 0xFF223344}, {19, 0xFF000000},
                   {27, 0x11223344}, {31, 0xFFFF0000}, {33, 0x77000000}};
    for (const auto& c : colours) {
        uint32_t word;
        std::memcpy(&word, reinterpret_cast<const char*>(&options) + 4 * (7 + c.n), 4);
        EXPECT_EQ(word, c.colour) << "colour " << c.n;
        EXPECT_EQ(options.Color(c.n), c.colour);
    }
}

}  // namespace UiOptions_test
