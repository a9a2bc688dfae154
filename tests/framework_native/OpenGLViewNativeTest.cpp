// An OpenGL view on the stage of the real back end, headless: what its render callback draws
// through the GL binding shows in the frame, over the stage colour where it is transparent.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/StbImage.h"

#include "framework/Lib.h"
#include "framework/display/OpenGLView.h"
#include "framework/display/Stage.h"
#include "framework/gl/Float32Data.h"
#include "framework/gl/GL.h"
#include "tests/support/CompiledShader.h"

using framework::GL;
using framework::Lib;
using framework::OpenGLView;
using runtime::make;
using runtime::Ref;
using runtime::Value;

// Draws a red triangle through the GL binding inside an OpenGLView on a blue stage, then reads the
// written frame back as a PNG and checks one pixel on each side of the triangle's long edge. The
// view's render callback does the drawing while Lib::create runs the loop, and an enterFrame
// listener ends the loop. Without a GL context the callback closes at once and the test is
// skipped.
TEST(OpenGLViewNative, ATriangleDrawnInTheRenderCallbackReachesTheFrame) {
    std::string png = ::testing::TempDir() + "opengl-view.png";
    // A picture left by an earlier run must not be able to satisfy the checks below.
    std::remove(png.c_str());
    // The variable has to be set before create, and it is cleared straight afterwards so that
    // other tests in the process do not write to this path.
    setenv("MEDIA_NATIVE_SNAPSHOT", png.c_str(), 1);
    int renders = 0, frames = 0;
    bool haveContext = true;
    Ref<framework::GLProgram> program;
    Ref<framework::GLBuffer> vertices;
    auto onLoaded = runtime::Function::of([&] {
        auto stage = Lib::get_stage();
        stage->set_color(0x0000FF);
        if (GL::get_version() == 0) {
            // The skip waits until create has returned: GTEST_SKIP returns from the function it
            // stands in, which here would be just the callback.
            haveContext = false;
            Lib::close();
            return;
        }
        auto view = make<OpenGLView>();
        view->render = runtime::Function::of([&](Value rect) {
            ++renders;
            // The GL objects are made on the first render, and the test's locals keep them for the
            // later ones.
            if (!program) {
                program = GL::createProgram();
                GL::attachShader(program,
                                 compiledShader(GL::VERTEX_SHADER, "attribute vec2 va0;"
                                                                   "void main() { gl_Position = vec4(va0, 0.0, 1.0); }"));
                GL::attachShader(program, compiledShader(GL::FRAGMENT_SHADER, "precision mediump float; uniform vec4 fc0;"
                                                                              "void main() { gl_FragColor = fc0; }"));
                // An attribute binding takes effect at the next link, so it must come before
                // linkProgram. Slot 0 is the one that the draw calls below use.
                GL::bindAttribLocation(program, 0, "va0");
                GL::linkProgram(program);
                vertices = GL::createBuffer();
                GL::bindBuffer(GL::ARRAY_BUFFER, vertices);
                // The corners are (-1,-1), (1,-1) and (-1,1) in clip space, so the long edge runs
                // from the top left of the view to the bottom right.
                auto corners = make<runtime::Array>(
                    std::vector<Value>{Value(-1), Value(-1), Value(1), Value(-1), Value(-1), Value(1)});
                GL::bufferData(GL::ARRAY_BUFFER, Value(make<framework::Float32Array>(Value(corners))), GL::STATIC_DRAW);
            }
            GL::viewport(0, 0, rect.field("width").toInt(), rect.field("height").toInt());
            // Alpha 0 leaves the area outside the triangle transparent, which lets the stage
            // colour through.
            GL::clearColor(0, 0, 0, 0);
            GL::clear(GL::COLOR_BUFFER_BIT);
            GL::useProgram(program);
            auto red = make<runtime::Array>(std::vector<Value>{Value(1), Value(0), Value(0), Value(1)});
            GL::uniform4fv(GL::getUniformLocation(program, "fc0"), framework::Float32Data::fromArrayFloat(red));
            GL::bindBuffer(GL::ARRAY_BUFFER, vertices);
            GL::enableVertexAttribArray(0);
            // Each vertex is two floats, tightly packed. The last 0 is an offset into the bound
            // buffer, so bindBuffer has to come first.
            GL::vertexAttribPointer(0, 2, GL::FLOAT, false, 0, 0);
            GL::drawArrays(GL::TRIANGLES, 0, 3);
        });
        stage->addChild(view);
        stage->addEventListener("enterFrame", runtime::Function::of([&](Value) {
            if (++frames >= 5) Lib::close();
        }));
    });
    Lib::create(onLoaded, 160, 120, 60, 0x0000FF, 0, "GL view");
    unsetenv("MEDIA_NATIVE_SNAPSHOT");
    if (!haveContext) GTEST_SKIP() << "no GL context on this machine";
    EXPECT_GE(renders, 1);
    EXPECT_EQ(GL::getError(), 0);
    int w = 0, h = 0, n = 0;
    // The 4 asks for four channels whatever the file holds, which is the pixel size that the
    // lookup below counts on.
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(w, 160);
    ASSERT_EQ(h, 120);
    // Packs a pixel as 0xRRGGBB, with y counted from the top. At 160 wide, (5, 115) starts at byte
    // (115 * 160 + 5) * 4 = 73620.
    auto at = [&](int x, int y) {
        const unsigned char* p = pixels + (y * w + x) * 4;
        return p[0] << 16 | p[1] << 8 | p[2];
    };
    // The triangle covers the lower left half of the frame; the stage shows through elsewhere.
    EXPECT_EQ(at(5, h - 5), 0xFF0000);
    EXPECT_EQ(at(w - 5, 5), 0x0000FF);
    stbi_image_free(pixels);
}
