#include "app/Renderer.h"

#include <gtest/gtest.h>

namespace mirvala::test {
namespace {

TEST(Renderer, KnowsTheOpenGlsThatDrawOnTheCpu)
{
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"Microsoft Basic Render Driver", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        // Hardware drivers that compile their shaders with LLVM say so too.
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"virgl", false},
        {"", false},
    };
    for (const auto& [renderer, onTheCpu] : cases)
        EXPECT_EQ(drawsOnTheCpu(renderer), onTheCpu) << renderer;
}

} // namespace
} // namespace mirvala::test
