// Which OpenGL renderers run on the CPU, by the GL_RENDERER string Mesa and the drivers give.
#include "platform/sdl/SoftwareGl.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace rm {
namespace {

struct GlCase {
    const char* name;
    const char* renderer;
    bool software;
};

class SoftwareGl : public ::testing::TestWithParam<GlCase> {};

TEST_P(SoftwareGl, IsToldByTheRendererString) {
    EXPECT_EQ(isSoftwareGl(GetParam().renderer), GetParam().software) << GetParam().renderer;
}

INSTANTIATE_TEST_SUITE_P(
    Renderers, SoftwareGl,
    ::testing::Values(
        GlCase{"Llvmpipe", "llvmpipe (LLVM 15.0.6, 256 bits)", true}, GlCase{"Softpipe", "softpipe", true},
        GlCase{"Swrast", "Mesa X11 swrast", true}, GlCase{"UpperCase", "LLVMPIPE", true},
        GlCase{"Intel", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        GlCase{"Radeon", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        GlCase{"Nvidia", "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false}, GlCase{"Empty", "", false}),
    [](const auto& i) { return test::CaseName(i.param.name); });

} // namespace
} // namespace rm
