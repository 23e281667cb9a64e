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

TEST(Renderer, KeepsOpenGlOnTheCpuWhereAMonitorIsScaledBelowOne)
{
    struct Case {
        const char* renderer;
        qreal leastScreenScale;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 1, true},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 1.5, true},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 2, true},
        // The software renderer would leave most of the window unpainted at 75%.
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 0.75, false},
        {"Microsoft Basic Render Driver", 0.9, false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 1, false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 0.75, false},
        // With no OpenGL at all, the software renderer is all there is.
        {"", 0.75, true},
        {"", 1, true},
    };
    for (const auto& [renderer, scale, software] : cases)
        EXPECT_EQ(prefersSoftware(renderer, scale), software) << renderer << " at " << scale;
}

} // namespace
} // namespace mirvala::test
