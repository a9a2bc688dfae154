// The GL primitives, after WebGL 1.0 over the back end's OpenGL ES context. Identifiers are GL
// names (Int), uniform locations are Int (null when the uniform does not exist). Without a
// context every primitive answers null and the next get_error reports CONTEXT_LOST_WEBGL. Calls
// that would make GL read or write memory outside the caller's byte array, or read client memory
// (no buffer bound), are refused with a GL-style error instead. As in WebGL, a DEPTH_STENCIL
// render buffer is a packed 24-bit depth and 8-bit stencil buffer, attached at both points by
// DEPTH_STENCIL_ATTACHMENT; a transposed matrix upload is transposed here, as ES 2 refuses it.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "GLContext.h"
#include "GLLibrary.h"
#include "Surface.h"
#include "platform/media/MediaExport.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ByteStorage.h"
#include "platform/runtime/DynamicObject.h"

using media::GLContext;
using runtime::Value;

namespace {

// The first refusal since the last get_error, kept apart from GL's own error flag because GL never
// sees the refused call.
GLenum softError = GL_NO_ERROR;

// The GL functions; only called once the context is in use, which opened them.
const media::GLLibrary& glApi() { return *media::GLLibrary::get(); }

// Keeps the earliest error: a second refusal before get_error reads the first is dropped, much as
// a GL error flag holds its first error until it is read.
void refuse(GLenum error) {
    if (softError == GL_NO_ERROR) softError = error;
}

// Null becomes 0, the name GL reserves for "no object", so passing null to a bind primitive
// unbinds.
GLuint nameOf(const Value& v) { return v.isNull() ? 0u : static_cast<GLuint>(v.toInt()); }
// Null becomes -1, the location at which GL silently ignores uniform uploads. A uniform that does
// not exist can therefore be set without an error.
GLint locationOf(const Value& v) { return v.isNull() ? -1 : v.toInt(); }
// The reverse of nameOf: GL's 0, meaning that no object was made, goes back to the caller as null.
Value nameResult(GLuint name) { return name ? Value(static_cast<int>(name)) : Value(); }

// Floats from an array of numbers or from a byte array's valid bytes (little-endian singles).
std::vector<float> floatsOf(const Value& v) {
    // Stays empty when the value is neither kind of array; the callers then refuse the upload
    // because too few numbers came back.
    std::vector<float> out;
    if (auto* array = dynamic_cast<runtime::Array*>(v.object())) {
        // Elements are narrowed from the runtime's number type to single precision, the width the
        // GL upload calls read.
        for (const Value& e : array->items) out.push_back(static_cast<float>(e.toFloat()));
    } else if (auto* storage = v.field("b").as<runtime::ByteStorage>()) {
        // A negative length counts as 0 and one beyond the storage is cut to it, so the copy below
        // stays inside the bytes that exist.
        std::size_t length = std::min<std::size_t>(std::max(v.field("length").toInt(), 0), storage->bytes.size());
        // Whole floats only: 10 valid bytes give 2 floats, and the last 2 bytes are ignored.
        out.resize(length / 4);
        // memcpy rather than a cast pointer, because the byte storage need not be aligned for
        // float.
        if (!out.empty()) std::memcpy(out.data(), storage->bytes.data(), out.size() * 4);
    }
    return out;
}

// Takes arrays of numbers only. A byte array gives an empty list here, which uniformInts refuses
// with INVALID_VALUE.
std::vector<GLint> intsOf(const Value& v) {
    std::vector<GLint> out;
    if (auto* array = dynamic_cast<runtime::Array*>(v.object()))
        for (const Value& e : array->items) out.push_back(e.toInt());
    return out;
}

// The storage of a byte array from byte start with at least need bytes; null when it has fewer.
uint8_t* bytesAt(const Value& buffer, const Value& start, std::size_t need) {
    auto* storage = buffer.field("b").as<runtime::ByteStorage>();
    if (!storage) return nullptr;
    // Widened to 64 bits so that the sign test and the sum below are not made in int.
    int64_t from = start.toInt();
    // The negative test has to come first, since the cast to an unsigned type would turn -1 into a
    // huge offset. A range that ends exactly at the end of the storage passes: start 4 with need
    // 12 fits 16 bytes.
    if (from < 0 || static_cast<std::size_t>(from) + need > storage->bytes.size()) return nullptr;
    return storage->bytes.data() + from;
}

// Bytes per pixel of the pixel forms WebGL 1 takes (floats as with its float-texture
// extension); 0 for any other form, which is refused.
std::size_t pixelBytes(GLenum format, GLenum type) {
    // An unlisted format has 0 components, which makes the byte and float cases below answer 0 as
    // well, so the format needs no separate test.
    std::size_t components = format == GL_RGBA ? 4 : format == GL_RGB ? 3 : format == GL_LUMINANCE_ALPHA ? 2
                             : format == GL_LUMINANCE || format == GL_ALPHA ? 1 : 0;
    switch (type) {
        case GL_UNSIGNED_BYTE: return components;
        // Four bytes for each component: an RGBA float pixel takes 16.
        case GL_FLOAT: return components * 4;
        case GL_UNSIGNED_SHORT_4_4_4_4:
        // The packed types hold a whole pixel in one 16-bit value, so the size is 2 whatever the
        // component count, and each type goes with one format only.
        case GL_UNSIGNED_SHORT_5_5_5_1: return format == GL_RGBA ? 2 : 0;
        case GL_UNSIGNED_SHORT_5_6_5: return format == GL_RGB ? 2 : 0;
        default: return 0;
    }
}

// Bytes of a width × height image, rows packed by `alignment`.
std::size_t imageSize(int width, int height, std::size_t pixel, int alignment) {
    // An empty image needs no bytes. Negative sizes also end here, before the casts to an unsigned
    // type; callers that let them through leave the complaint to GL.
    if (width <= 0 || height <= 0) return 0;
    std::size_t row = pixel * static_cast<std::size_t>(width);
    // At least 1, because the alignment is a divisor in the next line.
    std::size_t a = static_cast<std::size_t>(std::max(alignment, 1));
    // Rounds the row up to the next multiple of the alignment: a 3-pixel RGB row of 9 bytes at
    // alignment 4 becomes (9 + 3) / 4 * 4 = 12.
    std::size_t padded = (row + a - 1) / a * a;
    // The last row carries no padding, as GL does not touch bytes after its final pixel. Two of
    // the 9-byte rows above need 12 + 9 = 21 bytes, not 24.
    return padded * static_cast<std::size_t>(height - 1) + row;
}

// Reads one integer of GL state. Use it only for names with a single value, since GL writes as
// many integers as the name has and there is room for one.
GLint integer(GLenum pname) {
    GLint v = 0;
    glApi().glGetIntegerv(pname, &v);
    return v;
}

// GL answers buffer queries by target, not by name, so the buffer is bound for the query when it
// is not bound already, and the caller's binding is put back afterwards. Only the two targets
// bind_buffer accepts are expected: anything but GL_ARRAY_BUFFER is looked up as the index buffer.
GLint bufferSize(GLenum target, GLuint buffer) {
    GLint bound = integer(target == GL_ARRAY_BUFFER ? GL_ARRAY_BUFFER_BINDING : GL_ELEMENT_ARRAY_BUFFER_BINDING);
    if (static_cast<GLuint>(bound) != buffer) glApi().glBindBuffer(target, buffer);
    GLint size = 0;
    glApi().glGetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
    // Without this the caller's next buffer_data or vertex_attrib_pointer would act on the buffer
    // that was only being measured.
    if (static_cast<GLuint>(bound) != buffer) glApi().glBindBuffer(target, static_cast<GLuint>(bound));
    return size;
}

// Size of one attribute component or one index. Types not listed count as 4 bytes, which fits
// GL_FLOAT, GL_FIXED and GL_UNSIGNED_INT; whether the type is allowed at all is for GL to say.
std::size_t typeBytes(GLenum type) {
    switch (type) {
        case GL_BYTE:
        case GL_UNSIGNED_BYTE: return 1;
        case GL_SHORT:
        case GL_UNSIGNED_SHORT: return 2;
        default: return 4;
    }
}

// Client-side arrays are not offered: every enabled attribute must read from a buffer, and when
// vertices is not negative, the buffer must hold that many vertices.
bool attributesHaveBuffers(int64_t vertices = -1) {
    // Attributes are looked up in GL on each draw instead of being tracked here, so there is no
    // second copy of the state to keep in step.
    GLint count = integer(GL_MAX_VERTEX_ATTRIBS);
    for (GLint i = 0; i < count; ++i) {
        auto index = static_cast<GLuint>(i);
        GLint enabled = 0, buffer = 0;
        glApi().glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        // A disabled attribute takes its constant value from the vertex_attrib calls and reads no
        // memory.
        if (!enabled) continue;
        glApi().glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        // With no buffer recorded, GL would take the attribute's offset for an address in client
        // memory.
        if (!buffer) return false;
        // Reached with -1 from draw_elements, which asks only whether buffers are present, and
        // with 0 for a draw that covers no vertices.
        if (vertices <= 0) continue;
        GLint size = 0, type = 0, stride = 0;
        void* offset = nullptr;
        glApi().glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
        glApi().glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_TYPE, &type);
        glApi().glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
        glApi().glGetVertexAttribPointerv(index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &offset);
        // Computed in 64 bits, like the sums below, so that large strides and vertex counts do not
        // overflow before the comparison.
        int64_t element = static_cast<int64_t>(size) * static_cast<int64_t>(typeBytes(static_cast<GLenum>(type)));
        // A stride of 0 means tightly packed in GL, so the distance between vertices is then the
        // element's own size.
        int64_t step = stride > 0 ? stride : element;
        // The last vertex needs its element, not a full stride. Three floats at offset 12 with
        // stride 20 and 4 vertices need 12 + 20 * 3 + 12 = 84 bytes.
        int64_t need = reinterpret_cast<intptr_t>(offset) + step * (vertices - 1) + element;
        // The buffer is the one recorded for this attribute, which may differ from the one now
        // bound; bufferSize takes care of the rebinding.
        if (need > bufferSize(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer))) return false;
    }
    return true;
}

Value text(const std::string& s) { return Value(s); }

// WebGL's names for a packed depth-and-stencil buffer, which ES 2 has only as an extension.
constexpr GLenum DEPTH_STENCIL = 0x84F9, DEPTH_STENCIL_ATTACHMENT = 0x821A;

// Without the packed format, a depth-and-stencil request gets a depth buffer alone.
bool packedDepthStencil() {
    // Asked of GL at each call and not cached. A null string, which GL gives on an error, counts
    // as not having the extension.
    const char* all = reinterpret_cast<const char*>(glApi().glGetString(GL_EXTENSIONS));
    return all && std::strstr(all, "GL_OES_packed_depth_stencil") != nullptr;
}

// Fetches the log of a program or a shader, as the flag says: the two have separate GL calls but
// share the same two steps, asking for the length and then reading the text.
std::string shaderLog(GLuint shader, bool program) {
    GLint length = 0;
    if (program) glApi().glGetProgramiv(shader, GL_INFO_LOG_LENGTH, &length);
    else glApi().glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL reports 0 when there is no log, and length keeps its initial 0 when the name is invalid.
    // Both give an empty string.
    if (length <= 0) return {};
    std::string log(static_cast<std::size_t>(length), '\0');
    GLsizei written = 0;
    if (program) glApi().glGetProgramInfoLog(shader, length, &written, log.data());
    else glApi().glGetShaderInfoLog(shader, length, &written, log.data());
    // The reported length counts the terminating zero and written does not, so this cuts the zero
    // off the returned text.
    log.resize(static_cast<std::size_t>(std::max(written, 0)));
    return log;
}

// Describes one active attribute or uniform as an object with size, type and name, or answers null
// when GL has nothing at that index.
Value activeInfo(GLuint program, GLuint index, bool uniform) {
    GLint maxLength = 0;
    glApi().glGetProgramiv(program, uniform ? GL_ACTIVE_UNIFORM_MAX_LENGTH : GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &maxLength);
    // Sized for the longest name in the program, terminator included. At least one byte is kept so
    // that name.data() points at real storage even when the program has no active variables.
    std::string name(static_cast<std::size_t>(std::max(maxLength, 1)), '\0');
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    if (uniform) glApi().glGetActiveUniform(program, index, maxLength, &length, &size, &type, name.data());
    else glApi().glGetActiveAttrib(program, index, maxLength, &length, &size, &type, name.data());
    // GL leaves type untouched when the call fails, for instance on an index out of range, and no
    // real variable has type 0.
    if (type == 0) return {};
    name.resize(static_cast<std::size_t>(std::max(length, 0)));
    auto info = runtime::make<runtime::DynamicObject>();
    // For an array this is the number of elements, not of bytes or components.
    info->setField("size", Value(size));
    info->setField("type", Value(static_cast<int>(type)));
    info->setField("name", Value(name));
    return Value(info);
}

}  // namespace

// Makes the enclosing function return null when the context cannot be used, so it fits only
// functions that return Value and must come before the first glApi() call. It expands to two
// statements, hence it needs braces under an if; the closing (void)0 takes up the semicolon
// written after it.
#define GL_USE()                                 \
    if (!GLContext::get().use()) return Value(); \
    (void)0
// The four shorthands convert primitive argument n at each use, so an argument named twice is
// converted twice.
#define I(n) MEDIA_ARG(n).toInt()
// Goes through int, so an enum or bit pattern the runtime holds as a signed integer keeps its
// bits.
#define U(n) static_cast<GLenum>(MEDIA_ARG(n).toInt())
// GL takes single precision here; the runtime's wider numbers are rounded to it.
#define F(n) static_cast<GLfloat>(MEDIA_ARG(n).toFloat())
// Spelled out as GL_TRUE or GL_FALSE because GLboolean is an unsigned char and not a bool.
#define B(n) static_cast<GLboolean>(MEDIA_ARG(n).toBool() ? GL_TRUE : GL_FALSE)

// ---- context ----

MEDIA_EXPORT(media_native_gl_version, 0) {
    // The result is dropped on purpose of the flow here: version() is asked whether or not the
    // context could be used.
    GLContext::get().use();
    return Value(GLContext::get().version());
}

// Answers one error per call, from three sources in order: a lost context, a refusal made by these
// primitives, then GL's own flag. Each answer uses up its error, so a caller that wants them all
// repeats the call until it gets 0.
MEDIA_EXPORT(media_native_gl_get_error, 0) {
    if (int lost = GLContext::get().takeLostError()) return Value(lost);
    // Tested before GL_USE, so a pending refusal is still delivered when the context can no longer
    // be used.
    if (softError != GL_NO_ERROR) {
        GLenum e = softError;
        softError = GL_NO_ERROR;
        return Value(static_cast<int>(e));
    }
    GL_USE();
    return Value(static_cast<int>(glApi().glGetError()));
}

MEDIA_EXPORT(media_native_gl_get_context_attributes, 0) {
    GL_USE();
    auto attributes = runtime::make<runtime::DynamicObject>();
    // A count of bits above 0 becomes true; the last two attributes below are fixed answers and
    // not queries.
    attributes->setField("alpha", Value(integer(GL_ALPHA_BITS) > 0));
    attributes->setField("depth", Value(integer(GL_DEPTH_BITS) > 0));
    attributes->setField("stencil", Value(integer(GL_STENCIL_BITS) > 0));
    attributes->setField("antialias", Value(integer(GL_SAMPLE_BUFFERS) > 0));
    attributes->setField("premultipliedAlpha", Value(false));
    attributes->setField("preserveDrawingBuffer", Value(false));
    return Value(attributes);
}

MEDIA_EXPORT(media_native_gl_get_supported_extensions, 1) {
    // The caller supplies the array, which is filled in place; the primitive itself answers null
    // whether or not anything was added.
    auto* names = dynamic_cast<runtime::Array*>(MEDIA_ARG(0).object());
    GL_USE();
    const char* all = reinterpret_cast<const char*>(glApi().glGetString(GL_EXTENSIONS));
    if (!names || !all) return {};
    std::string list(all);
    std::size_t at = 0;
    while (at < list.size()) {
        std::size_t end = list.find(' ', at);
        if (end == std::string::npos) end = list.size();
        // GL separates the names with spaces, and the test skips empty pieces. In "A  B" the
        // second space gives end == at and adds nothing, and B follows on the next turn.
        if (end > at) names->push(Value(list.substr(at, end - at)));
        at = end + 1;
    }
    return {};
}

// Picks the GL getter and the runtime type by the kind of state: text, number, array or boolean. A
// name with several values needs its own case, because the default returns just the first.
MEDIA_EXPORT(media_native_gl_get_parameter, 1) {
    GL_USE();
    GLenum pname = U(0);
    switch (pname) {
        case GL_VENDOR:
        case GL_RENDERER:
        case GL_VERSION:
        case GL_SHADING_LANGUAGE_VERSION: {
            const char* s = reinterpret_cast<const char*>(glApi().glGetString(pname));
            return s ? text(s) : Value();
        }
        case GL_LINE_WIDTH:
        case GL_DEPTH_CLEAR_VALUE:
        case GL_POLYGON_OFFSET_FACTOR:
        case GL_POLYGON_OFFSET_UNITS:
        case GL_SAMPLE_COVERAGE_VALUE: {
            // Stays 0 when GL rejects the query; the buffers in the cases below are zeroed for the
            // same reason.
            GLfloat v = 0;
            glApi().glGetFloatv(pname, &v);
            return Value(static_cast<double>(v));
        }
        case GL_DEPTH_RANGE:
        case GL_ALIASED_LINE_WIDTH_RANGE:
        case GL_ALIASED_POINT_SIZE_RANGE:
        case GL_COLOR_CLEAR_VALUE:
        case GL_BLEND_COLOR: {
            GLfloat v[4] = {};
            glApi().glGetFloatv(pname, v);
            // The two colours have four components, while the depth range and the two size ranges
            // have a minimum and a maximum.
            int n = pname == GL_COLOR_CLEAR_VALUE || pname == GL_BLEND_COLOR ? 4 : 2;
            auto out = runtime::make<runtime::Array>();
            for (int i = 0; i < n; ++i) out->push(Value(static_cast<double>(v[i])));
            return Value(out);
        }
        case GL_VIEWPORT:
        case GL_SCISSOR_BOX:
        case GL_MAX_VIEWPORT_DIMS: {
            GLint v[4] = {};
            glApi().glGetIntegerv(pname, v);
            auto out = runtime::make<runtime::Array>();
            // The maximum viewport is a width and a height; the viewport and scissor boxes are x,
            // y, width and height.
            for (int i = 0; i < (pname == GL_MAX_VIEWPORT_DIMS ? 2 : 4); ++i) out->push(Value(v[i]));
            return Value(out);
        }
        case GL_COLOR_WRITEMASK: {
            GLboolean v[4] = {};
            glApi().glGetBooleanv(pname, v);
            auto out = runtime::make<runtime::Array>();
            // One boolean per channel, in the order red, green, blue, alpha.
            for (GLboolean b : v) out->push(Value(b != GL_FALSE));
            return Value(out);
        }
        case GL_BLEND:
        case GL_CULL_FACE:
        case GL_DEPTH_TEST:
        case GL_DEPTH_WRITEMASK:
        case GL_DITHER:
        case GL_POLYGON_OFFSET_FILL:
        case GL_SAMPLE_COVERAGE_INVERT:
        case GL_SCISSOR_TEST:
        case GL_STENCIL_TEST: {
            GLboolean v = GL_FALSE;
            glApi().glGetBooleanv(pname, &v);
            return Value(v != GL_FALSE);
        }
        case GL_COMPRESSED_TEXTURE_FORMATS: {
            // The count is asked for first because GL writes the whole list at once without being
            // told how much room there is. With no formats the query is skipped and the answer is
            // an empty array.
            std::vector<GLint> formats(static_cast<std::size_t>(std::max(integer(GL_NUM_COMPRESSED_TEXTURE_FORMATS), 0)));
            if (!formats.empty()) glApi().glGetIntegerv(pname, formats.data());
            auto out = runtime::make<runtime::Array>();
            for (GLint f : formats) out->push(Value(f));
            return Value(out);
        }
        default: {
            // Anything else answers one integer; GL reports unknown names as INVALID_ENUM.
            GLint v[16] = {};
            // Sixteen slots give room for names that write more than one integer. Object bindings
            // also come this way, so an empty binding reads as 0 rather than null.
            glApi().glGetIntegerv(pname, v);
            return Value(v[0]);
        }
    }
}

// Takes the same capability names as enable and disable; an unknown one makes GL record an error
// and answer false.
MEDIA_EXPORT(media_native_gl_is_enabled, 1) { GL_USE(); return Value(glApi().glIsEnabled(U(0)) != GL_FALSE); }
MEDIA_EXPORT(media_native_gl_finish, 0) { GL_USE(); glApi().glFinish(); return {}; }
MEDIA_EXPORT(media_native_gl_flush, 0) { GL_USE(); glApi().glFlush(); return {}; }

// ---- state ----

MEDIA_EXPORT(media_native_gl_active_texture, 1) { GL_USE(); glApi().glActiveTexture(U(0)); return {}; }
MEDIA_EXPORT(media_native_gl_blend_color, 4) { GL_USE(); glApi().glBlendColor(F(0), F(1), F(2), F(3)); return {}; }
MEDIA_EXPORT(media_native_gl_blend_equation, 1) { GL_USE(); glApi().glBlendEquation(U(0)); return {}; }
MEDIA_EXPORT(media_native_gl_blend_equation_separate, 2) { GL_USE(); glApi().glBlendEquationSeparate(U(0), U(1)); return {}; }
MEDIA_EXPORT(media_native_gl_blend_func, 2) { GL_USE(); glApi().glBlendFunc(U(0), U(1)); return {}; }
MEDIA_EXPORT(media_native_gl_blend_func_separate, 4) { GL_USE(); glApi().glBlendFuncSeparate(U(0), U(1), U(2), U(3)); return {}; }
// The mask combines the GL buffer bits, for example colour and depth together, and goes through
// unchanged.
MEDIA_EXPORT(media_native_gl_clear, 1) { GL_USE(); glApi().glClear(static_cast<GLbitfield>(I(0))); return {}; }
MEDIA_EXPORT(media_native_gl_clear_color, 4) { GL_USE(); glApi().glClearColor(F(0), F(1), F(2), F(3)); return {}; }
// ES has the single-precision depth calls only, hence the f in glClearDepthf here and in
// glDepthRangef below.
MEDIA_EXPORT(media_native_gl_clear_depth, 1) { GL_USE(); glApi().glClearDepthf(F(0)); return {}; }
MEDIA_EXPORT(media_native_gl_clear_stencil, 1) { GL_USE(); glApi().glClearStencil(I(0)); return {}; }
MEDIA_EXPORT(media_native_gl_color_mask, 4) { GL_USE(); glApi().glColorMask(B(0), B(1), B(2), B(3)); return {}; }
MEDIA_EXPORT(media_native_gl_cull_face, 1) { GL_USE(); glApi().glCullFace(U(0)); return {}; }
MEDIA_EXPORT(media_native_gl_depth_func, 1) { GL_USE(); glApi().glDepthFunc(U(0)); return {}; }
MEDIA_EXPORT(media_native_gl_depth_mask, 1) { GL_USE(); glApi().glDepthMask(B(0)); return {}; }
MEDIA_EXPORT(media_native_gl_depth_range, 2) { GL_USE(); glApi().glDepthRangef(F(0), F(1)); return {}; }
MEDIA_EXPORT(media_native_gl_disable, 1) { GL_USE(); glApi().glDisable(U(0)); return {}; }
MEDIA_EXPORT(media_native_gl_enable, 1) { GL_USE(); glApi().glEnable(U(0)); return {}; }
MEDIA_EXPORT(media_native_gl_front_face, 1) { GL_USE(); glApi().glFrontFace(U(0)); return {}; }
MEDIA_EXPORT(media_native_gl_hint, 2) { GL_USE(); glApi().glHint(U(0), U(1)); return {}; }
MEDIA_EXPORT(media_native_gl_line_width, 1) { GL_USE(); glApi().glLineWidth(F(0)); return {}; }
MEDIA_EXPORT(media_native_gl_pixel_storei, 2) {
    GL_USE();
    // The WebGL-only unpack settings have no GL counterpart here; row lengths and skips, which
    // would make GL read past the sizes checked below, are not offered.
    if (I(0) >= 0x9240 && I(0) <= 0x9244) return {};
    // refuse() returns nothing, so the comma expression records the error and then yields the null
    // Value to return. The same form is used for refusals throughout.
    if (U(0) != GL_PACK_ALIGNMENT && U(0) != GL_UNPACK_ALIGNMENT) return refuse(GL_INVALID_ENUM), Value();
    // The value itself is GL's to check. The image calls read the setting back from GL before they
    // size a byte array, so nothing has to be remembered here.
    glApi().glPixelStorei(U(0), I(1));
    return {};
}
MEDIA_EXPORT(media_native_gl_polygon_offset, 2) { GL_USE(); glApi().glPolygonOffset(F(0), F(1)); return {}; }
MEDIA_EXPORT(media_native_gl_sample_coverage, 2) { GL_USE(); glApi().glSampleCoverage(F(0), B(1)); return {}; }
MEDIA_EXPORT(media_native_gl_scissor, 4) { GL_USE(); glApi().glScissor(I(0), I(1), I(2), I(3)); return {}; }
// The mask arrives as a signed integer: -1 turns into all bits set, the usual "compare everything"
// mask.
MEDIA_EXPORT(media_native_gl_stencil_func, 3) { GL_USE(); glApi().glStencilFunc(U(0), I(1), static_cast<GLuint>(I(2))); return {}; }
MEDIA_EXPORT(media_native_gl_stencil_func_separate, 4) {
    GL_USE();
    glApi().glStencilFuncSeparate(U(0), U(1), I(2), static_cast<GLuint>(I(3)));
    return {};
}
// As with the compare mask, -1 enables writing to all stencil bits.
MEDIA_EXPORT(media_native_gl_stencil_mask, 1) { GL_USE(); glApi().glStencilMask(static_cast<GLuint>(I(0))); return {}; }
MEDIA_EXPORT(media_native_gl_stencil_mask_separate, 2) {
    GL_USE();
    glApi().glStencilMaskSeparate(U(0), static_cast<GLuint>(I(1)));
    return {};
}
MEDIA_EXPORT(media_native_gl_stencil_op, 3) { GL_USE(); glApi().glStencilOp(U(0), U(1), U(2)); return {}; }
MEDIA_EXPORT(media_native_gl_stencil_op_separate, 4) { GL_USE(); glApi().glStencilOpSeparate(U(0), U(1), U(2), U(3)); return {}; }
MEDIA_EXPORT(media_native_gl_viewport, 4) { GL_USE(); glApi().glViewport(I(0), I(1), I(2), I(3)); return {}; }

// ---- drawing ----

MEDIA_EXPORT(media_native_gl_draw_arrays, 3) {
    GL_USE();
    // Negative values are turned away first because the buffer check takes a vertex count below 1
    // as a request to skip the sizes.
    if (I(1) < 0 || I(2) < 0) return refuse(GL_INVALID_VALUE), Value();
    // The draw reads vertices first to first + count - 1, so the buffers must hold first + count
    // of them: first 6 and count 3 need 9. The cast makes the addition 64-bit, as two large ints
    // could overflow.
    if (!attributesHaveBuffers(static_cast<int64_t>(I(1)) + I(2))) return refuse(GL_INVALID_OPERATION), Value();
    glApi().glDrawArrays(U(0), I(1), I(2));
    return {};
}

MEDIA_EXPORT(media_native_gl_draw_elements, 4) {
    GL_USE();
    // Checked ahead of the sum below, where a negative offset or count would make the needed size
    // come out too small.
    if (I(3) < 0 || I(1) < 0) return refuse(GL_INVALID_VALUE), Value();
    // The indices must lie inside the bound index buffer (their values are left to GL).
    GLint indices = integer(GL_ELEMENT_ARRAY_BUFFER_BINDING);
    // Without an index buffer GL would treat the offset argument as an address in client memory.
    if (!indices || !attributesHaveBuffers()) return refuse(GL_INVALID_OPERATION), Value();
    // Byte offset plus count times index size: 3 GL_UNSIGNED_SHORT indices from offset 6 need 6 +
    // 3 * 2 = 12 bytes.
    int64_t need = static_cast<int64_t>(I(3)) + static_cast<int64_t>(I(1)) * static_cast<int64_t>(typeBytes(U(2)));
    if (need > bufferSize(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(indices)))
        return refuse(GL_INVALID_OPERATION), Value();
    // GL's signature wants a pointer, but with an index buffer bound it reads it as a byte offset,
    // so the integer is widened and cast.
    glApi().glDrawElements(U(0), I(1), U(2), reinterpret_cast<const void*>(static_cast<intptr_t>(I(3))));
    return {};
}

// ---- vertex attributes ----

MEDIA_EXPORT(media_native_gl_disable_vertex_attrib_array, 1) {
    GL_USE();
    // From here on the attribute no longer counts in attributesHaveBuffers, so it needs no buffer
    // at the next draw.
    glApi().glDisableVertexAttribArray(static_cast<GLuint>(I(0)));
    return {};
}
MEDIA_EXPORT(media_native_gl_enable_vertex_attrib_array, 1) {
    GL_USE();
    // Once enabled, the attribute must have been given a buffer through vertex_attrib_pointer, or
    // the draw primitives refuse with INVALID_OPERATION.
    glApi().glEnableVertexAttribArray(static_cast<GLuint>(I(0)));
    return {};
}
MEDIA_EXPORT(media_native_gl_vertex_attrib_pointer, MULT) {
    GL_USE();
    // Argument 4 is the stride and argument 5 the offset, both in bytes; draw-time checks rely on
    // neither being negative.
    if (I(5) < 0 || I(4) < 0) return refuse(GL_INVALID_VALUE), Value();
    // GL records the buffer bound at this moment as the attribute's source, so the buffer has to
    // be bound first. Binding another one later does not change the attribute.
    if (!integer(GL_ARRAY_BUFFER_BINDING)) return refuse(GL_INVALID_OPERATION), Value();
    glApi().glVertexAttribPointer(static_cast<GLuint>(I(0)), I(1), U(2), B(3), I(4),
                          reinterpret_cast<const void*>(static_cast<intptr_t>(I(5))));
    return {};
}
// Sets the constant an attribute has while its array is disabled. GL fills the components not
// given with 0, 0 and 1 for y, z and w, so the shorter forms below need no padding.
MEDIA_EXPORT(media_native_gl_vertex_attrib1f, 2) { GL_USE(); glApi().glVertexAttrib1f(static_cast<GLuint>(I(0)), F(1)); return {}; }
MEDIA_EXPORT(media_native_gl_vertex_attrib2f, 3) {
    GL_USE();
    glApi().glVertexAttrib2f(static_cast<GLuint>(I(0)), F(1), F(2));
    return {};
}
MEDIA_EXPORT(media_native_gl_vertex_attrib3f, 4) {
    GL_USE();
    glApi().glVertexAttrib3f(static_cast<GLuint>(I(0)), F(1), F(2), F(3));
    return {};
}
MEDIA_EXPORT(media_native_gl_vertex_attrib4f, 5) {
    GL_USE();
    glApi().glVertexAttrib4f(static_cast<GLuint>(I(0)), F(1), F(2), F(3), F(4));
    return {};
}

namespace {
// Shared by the four array forms. The parameters are called args and argc like those of the
// primitives, so the argument macros work here too.
Value vertexAttribV(const Value* args, int argc, std::size_t n) {
    GL_USE();
    std::vector<float> v = floatsOf(MEDIA_ARG(1));
    // GL is handed a bare pointer and reads n floats from it, so a shorter list must not reach it.
    // Extra numbers are ignored.
    if (v.size() < n) return refuse(GL_INVALID_VALUE), Value();
    GLuint index = static_cast<GLuint>(I(0));
    if (n == 1) glApi().glVertexAttrib1fv(index, v.data());
    else if (n == 2) glApi().glVertexAttrib2fv(index, v.data());
    else if (n == 3) glApi().glVertexAttrib3fv(index, v.data());
    else glApi().glVertexAttrib4fv(index, v.data());
    return {};
}
}  // namespace

MEDIA_EXPORT(media_native_gl_vertex_attrib1fv, 2) { return vertexAttribV(args, argc, 1); }
MEDIA_EXPORT(media_native_gl_vertex_attrib2fv, 2) { return vertexAttribV(args, argc, 2); }
MEDIA_EXPORT(media_native_gl_vertex_attrib3fv, 2) { return vertexAttribV(args, argc, 3); }
MEDIA_EXPORT(media_native_gl_vertex_attrib4fv, 2) { return vertexAttribV(args, argc, 4); }

MEDIA_EXPORT(media_native_gl_get_vertex_attrib, 2) {
    GL_USE();
    GLuint index = static_cast<GLuint>(I(0));
    // The current value is the one query here with four components, so it is answered as an array
    // before the single-integer path.
    if (U(1) == GL_CURRENT_VERTEX_ATTRIB) {
        GLfloat v[4] = {};
        glApi().glGetVertexAttribfv(index, GL_CURRENT_VERTEX_ATTRIB, v);
        auto out = runtime::make<runtime::Array>();
        for (GLfloat f : v) out->push(Value(static_cast<double>(f)));
        return Value(out);
    }
    GLint v = 0;
    glApi().glGetVertexAttribiv(index, U(1), &v);
    // GL reports these two flags as integers; they are turned into booleans for the caller.
    if (U(1) == GL_VERTEX_ATTRIB_ARRAY_ENABLED || U(1) == GL_VERTEX_ATTRIB_ARRAY_NORMALIZED) return Value(v != 0);
    return Value(v);
}

MEDIA_EXPORT(media_native_gl_get_vertex_attrib_offset, 2) {
    GL_USE();
    void* pointer = nullptr;
    glApi().glGetVertexAttribPointerv(static_cast<GLuint>(I(0)), U(1), &pointer);
    // The pointer is really the byte offset given to vertex_attrib_pointer, which came from an
    // int, so the narrowing loses nothing.
    return Value(static_cast<int>(reinterpret_cast<intptr_t>(pointer)));
}

// ---- objects ----

#define GL_CREATE(NAME, CALL)                 \
    MEDIA_EXPORT(NAME, 0) {                   \
        GL_USE();                             \
        GLuint name = 0;                      \
        glApi().CALL(1, &name);               \
        return nameResult(name);              \
    }
// These calls reserve a name and nothing more. The object comes into being when the name is first
// bound, a difference framebuffer_texture2D has to make up for.
GL_CREATE(media_native_gl_create_buffer, glGenBuffers)
GL_CREATE(media_native_gl_create_framebuffer, glGenFramebuffers)
GL_CREATE(media_native_gl_create_render_buffer, glGenRenderbuffers)
GL_CREATE(media_native_gl_create_texture, glGenTextures)
#undef GL_CREATE

MEDIA_EXPORT(media_native_gl_create_program, 0) { GL_USE(); return nameResult(glApi().glCreateProgram()); }
// An unknown shader type makes GL answer 0, which the caller sees as null with the error left for
// get_error.
MEDIA_EXPORT(media_native_gl_create_shader, 1) { GL_USE(); return nameResult(glApi().glCreateShader(U(0))); }

// Generates the delete primitives whose GL call takes a list of names, here always a list of one.
// Null is accepted and does nothing.
#define GL_DELETE(NAME, CALL)                          \
    MEDIA_EXPORT(NAME, 1) {                            \
        GL_USE();                                      \
        GLuint name = nameOf(MEDIA_ARG(0));            \
        if (name) glApi().CALL(1, &name);              \
        return {};                                     \
    }
GL_DELETE(media_native_gl_delete_buffer, glDeleteBuffers)
GL_DELETE(media_native_gl_delete_framebuffer, glDeleteFramebuffers)
GL_DELETE(media_native_gl_delete_render_buffer, glDeleteRenderbuffers)
GL_DELETE(media_native_gl_delete_texture, glDeleteTextures)
#undef GL_DELETE

MEDIA_EXPORT(media_native_gl_delete_program, 1) { GL_USE(); if (nameOf(MEDIA_ARG(0))) glApi().glDeleteProgram(nameOf(MEDIA_ARG(0))); return {}; }
// Programs and shaders are deleted by value and not by list, so they stay outside the macro. A
// shader still attached to a program is only marked, and goes when it is detached.
MEDIA_EXPORT(media_native_gl_delete_shader, 1) { GL_USE(); if (nameOf(MEDIA_ARG(0))) glApi().glDeleteShader(nameOf(MEDIA_ARG(0))); return {}; }

// Null is asked about as name 0, for which the is_ primitives answer false. For a buffer, the
// answer is also false between its creation and its first binding.
MEDIA_EXPORT(media_native_gl_is_buffer, 1) { GL_USE(); return Value(glApi().glIsBuffer(nameOf(MEDIA_ARG(0))) != GL_FALSE); }
MEDIA_EXPORT(media_native_gl_is_framebuffer, 1) { GL_USE(); return Value(glApi().glIsFramebuffer(nameOf(MEDIA_ARG(0))) != GL_FALSE); }
MEDIA_EXPORT(media_native_gl_is_program, 1) { GL_USE(); return Value(glApi().glIsProgram(nameOf(MEDIA_ARG(0))) != GL_FALSE); }
MEDIA_EXPORT(media_native_gl_is_renderbuffer, 1) { GL_USE(); return Value(glApi().glIsRenderbuffer(nameOf(MEDIA_ARG(0))) != GL_FALSE); }
MEDIA_EXPORT(media_native_gl_is_shader, 1) { GL_USE(); return Value(glApi().glIsShader(nameOf(MEDIA_ARG(0))) != GL_FALSE); }
MEDIA_EXPORT(media_native_gl_is_texture, 1) { GL_USE(); return Value(glApi().glIsTexture(nameOf(MEDIA_ARG(0))) != GL_FALSE); }

MEDIA_EXPORT(media_native_gl_bind_buffer, 2) {
    GL_USE();
    // Vertex and index buffers only: a pixel buffer would change what the image calls read.
    if (U(0) != GL_ARRAY_BUFFER && U(0) != GL_ELEMENT_ARRAY_BUFFER) return refuse(GL_INVALID_ENUM), Value();
    // Null unbinds the target; vertex_attrib_pointer and draw_elements then refuse until a buffer
    // is bound again.
    glApi().glBindBuffer(U(0), nameOf(MEDIA_ARG(1)));
    return {};
}
// Null selects name 0, GL's default framebuffer, which is how a caller leaves its own framebuffer.
MEDIA_EXPORT(media_native_gl_bind_framebuffer, 2) { GL_USE(); glApi().glBindFramebuffer(U(0), nameOf(MEDIA_ARG(1))); return {}; }
MEDIA_EXPORT(media_native_gl_bind_renderbuffer, 2) { GL_USE(); glApi().glBindRenderbuffer(U(0), nameOf(MEDIA_ARG(1))); return {}; }
MEDIA_EXPORT(media_native_gl_bind_texture, 2) { GL_USE(); glApi().glBindTexture(U(0), nameOf(MEDIA_ARG(1))); return {}; }

// ---- buffers ----

MEDIA_EXPORT(media_native_gl_buffer_data, 5) {
    GL_USE();
    int length = I(3);
    // Caught before the cast to std::size_t below, where a negative length would become enormous.
    if (length < 0) return refuse(GL_INVALID_VALUE), Value();
    const uint8_t* data = nullptr;
    // A null array is allowed: GL then allocates length bytes and leaves their contents undefined,
    // to be filled by buffer_sub_data.
    if (!MEDIA_ARG(1).isNull()) {
        data = bytesAt(MEDIA_ARG(1), MEDIA_ARG(2), static_cast<std::size_t>(length));
        if (!data) return refuse(GL_INVALID_VALUE), Value();
    }
    glApi().glBufferData(U(0), length, data, U(4));
    return {};
}

MEDIA_EXPORT(media_native_gl_buffer_sub_data, 5) {
    GL_USE();
    int length = I(4);
    // Unlike buffer_data this has no form without data, so a null pointer means failure in each
    // case: a negative length or a range outside the byte array.
    const uint8_t* data = length >= 0 ? bytesAt(MEDIA_ARG(2), MEDIA_ARG(3), static_cast<std::size_t>(length)) : nullptr;
    if (!data || I(1) < 0) return refuse(GL_INVALID_VALUE), Value();
    // That the range fits the buffer object is checked by GL, which knows the buffer's size.
    glApi().glBufferSubData(U(0), I(1), length, data);
    return {};
}

MEDIA_EXPORT(media_native_gl_get_buffer_paramerter, 2) {
    GL_USE();
    GLint v = 0;
    glApi().glGetBufferParameteriv(U(0), U(1), &v);
    return Value(v);
}

// ---- textures ----

MEDIA_EXPORT(media_native_gl_bind_bitmap_data_texture, 1) {
    GL_USE();
    auto* surface = MEDIA_ARG(0).as<media::Surface>();
    // A surface with no pixels is refused rather than uploaded as an empty texture.
    if (!surface || surface->empty()) return refuse(GL_INVALID_VALUE), Value();
    // Straight ARGB pixels become RGBA bytes of the texture bound to TEXTURE_2D.
    std::vector<uint8_t> rgba(static_cast<std::size_t>(surface->width()) * surface->height() * 4);
    const uint32_t* p = surface->pixels();
    for (std::size_t i = 0; i < rgba.size() / 4; ++i) {
        // Written byte by byte, so the result does not depend on the machine's byte order. The
        // pixel 0x80FF4020 becomes FF, 40, 20, 80.
        rgba[i * 4] = static_cast<uint8_t>(p[i] >> 16);
        rgba[i * 4 + 1] = static_cast<uint8_t>(p[i] >> 8);
        rgba[i * 4 + 2] = static_cast<uint8_t>(p[i]);
        rgba[i * 4 + 3] = static_cast<uint8_t>(p[i] >> 24);
    }
    // The rows built above have no padding. uploadPixels asks GL for the alignment each time, so
    // its size checks follow this change.
    glApi().glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glApi().glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, surface->width(), surface->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    return {};
}

namespace {
// Pixels of an upload: null when absent. Refused (INVALID_ENUM for a pixel form WebGL does not
// take, INVALID_OPERATION for a byte array too short) with false.
bool uploadPixels(const Value& buffer, const Value& start, int width, int height, GLenum format, GLenum type,
                  const uint8_t*& data) {
    // Cleared first, so the caller never sees a stale pointer. A true result with data still null
    // means that no pixels were given.
    data = nullptr;
    std::size_t pixel = pixelBytes(format, type);
    if (pixel == 0) return refuse(GL_INVALID_ENUM), false;
    // Absent pixels pass after the form has been checked, so a bad format is reported even then.
    if (buffer.isNull()) return true;
    // The alignment must be the one GL will use in the upload, since it decides how far GL reads.
    // RGB bytes of 5 × 2 pixels at alignment 4 need 16 + 15 = 31 bytes.
    data = bytesAt(buffer, start, imageSize(width, height, pixel, integer(GL_UNPACK_ALIGNMENT)));
    if (!data) refuse(GL_INVALID_OPERATION);
    return data != nullptr;
}
}  // namespace

MEDIA_EXPORT(media_native_gl_tex_image_2d, MULT) {
    GL_USE();
    const uint8_t* data = nullptr;
    // On false the error has been recorded already, so there is nothing more to do than return.
    if (!uploadPixels(MEDIA_ARG(8), MEDIA_ARG(9), I(3), I(4), U(6), U(7), data)) return {};
    // With data null GL allocates the image without filling it, the usual way to prepare a texture
    // for rendering into.
    glApi().glTexImage2D(U(0), I(1), I(2), I(3), I(4), I(5), U(6), U(7), data);
    return {};
}

MEDIA_EXPORT(media_native_gl_tex_sub_image_2d, MULT) {
    GL_USE();
    const uint8_t* data = nullptr;
    if (!uploadPixels(MEDIA_ARG(8), MEDIA_ARG(9), I(4), I(5), U(6), U(7), data)) return {};
    // Replacing part of an image needs pixels, so the "absent" answer that tex_image_2d accepts is
    // refused here.
    if (!data) return refuse(GL_INVALID_VALUE), Value();
    glApi().glTexSubImage2D(U(0), I(1), I(2), I(3), I(4), I(5), U(6), U(7), data);
    return {};
}

namespace {
// The compressed data from start to the end of the byte array's valid bytes.
const uint8_t* compressedData(const Value& buffer, const Value& start, int& size) {
    // Set before the early returns, so a null result goes with size 0.
    size = 0;
    auto* storage = buffer.field("b").as<runtime::ByteStorage>();
    if (!storage) return nullptr;
    // Bounded by both the array's stated length and the storage behind it, with a negative length
    // counted as 0.
    int64_t length = std::min<int64_t>(std::max(buffer.field("length").toInt(), 0), storage->bytes.size());
    int64_t from = start.toInt();
    // A start equal to the length is allowed and gives size 0. With 100 valid bytes, a start of 20
    // gives 80 bytes.
    if (from < 0 || from > length) return nullptr;
    size = static_cast<int>(length - from);
    return storage->bytes.data() + from;
}
}  // namespace

MEDIA_EXPORT(media_native_gl_compressed_tex_image_2d, MULT) {
    GL_USE();
    int size = 0;
    const uint8_t* data = compressedData(MEDIA_ARG(6), MEDIA_ARG(7), size);
    if (!data) return refuse(GL_INVALID_VALUE), Value();
    // No size is computed from the dimensions here: GL knows the block layout of the format and
    // rejects a byte count that does not match.
    glApi().glCompressedTexImage2D(U(0), I(1), U(2), I(3), I(4), I(5), size, data);
    return {};
}

MEDIA_EXPORT(media_native_gl_compressed_tex_sub_image_2d, MULT) {
    GL_USE();
    int size = 0;
    const uint8_t* data = compressedData(MEDIA_ARG(7), MEDIA_ARG(8), size);
    if (!data) return refuse(GL_INVALID_VALUE), Value();
    glApi().glCompressedTexSubImage2D(U(0), I(1), I(2), I(3), I(4), I(5), U(6), size, data);
    return {};
}

MEDIA_EXPORT(media_native_gl_copy_tex_image_2d, MULT) {
    GL_USE();
    glApi().glCopyTexImage2D(U(0), I(1), U(2), I(3), I(4), I(5), I(6), I(7));
    return {};
}

MEDIA_EXPORT(media_native_gl_copy_tex_sub_image_2d, MULT) {
    GL_USE();
    glApi().glCopyTexSubImage2D(U(0), I(1), I(2), I(3), I(4), I(5), I(6), I(7));
    return {};
}

MEDIA_EXPORT(media_native_gl_tex_parameterf, 3) { GL_USE(); glApi().glTexParameterf(U(0), U(1), F(2)); return {}; }
MEDIA_EXPORT(media_native_gl_tex_parameteri, 3) { GL_USE(); glApi().glTexParameteri(U(0), U(1), I(2)); return {}; }
MEDIA_EXPORT(media_native_gl_get_tex_parameter, 2) {
    GL_USE();
    GLint v = 0;
    glApi().glGetTexParameteriv(U(0), U(1), &v);
    return Value(v);
}
MEDIA_EXPORT(media_native_gl_generate_mipmap, 1) { GL_USE(); glApi().glGenerateMipmap(U(0)); return {}; }

// ---- framebuffers and renderbuffers ----

MEDIA_EXPORT(media_native_gl_check_framebuffer_status, 1) {
    GL_USE();
    return Value(static_cast<int>(glApi().glCheckFramebufferStatus(U(0))));
}
MEDIA_EXPORT(media_native_gl_framebuffer_renderbuffer, 4) {
    GL_USE();
    // The ordinary attachment points exist in ES 2 and go straight through.
    if (U(1) != DEPTH_STENCIL_ATTACHMENT) {
        glApi().glFramebufferRenderbuffer(U(0), U(1), U(2), nameOf(MEDIA_ARG(3)));
        return {};
    }
    // The combined point is made of two attachments of the same render buffer. A null buffer gives
    // 0 twice and so detaches both.
    glApi().glFramebufferRenderbuffer(U(0), GL_DEPTH_ATTACHMENT, U(2), nameOf(MEDIA_ARG(3)));
    // Without the packed format renderbuffer_storage made a depth buffer, which cannot serve as a
    // stencil attachment; 0 is attached instead so the framebuffer can still be complete.
    glApi().glFramebufferRenderbuffer(U(0), GL_STENCIL_ATTACHMENT, U(2), packedDepthStencil() ? nameOf(MEDIA_ARG(3)) : 0u);
    return {};
}
MEDIA_EXPORT(media_native_gl_framebuffer_texture2D, 5) {
    GL_USE();
    GLuint texture = nameOf(MEDIA_ARG(3));
    // ES makes a texture object at its first binding, WebGL at its creation: one never bound
    // yet is made here, on its target, leaving that target's binding as it was.
    if (texture && !glApi().glIsTexture(texture)) {
        // The texture target is either TEXTURE_2D or one of the six cube faces, and a face belongs
        // to a texture bound as a cube map.
        bool cube = U(2) != GL_TEXTURE_2D;
        GLint bound = integer(cube ? GL_TEXTURE_BINDING_CUBE_MAP : GL_TEXTURE_BINDING_2D);
        // The first binding also fixes the kind of the texture for good, which is why it must use
        // the target it is going to be attached with.
        glApi().glBindTexture(cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, texture);
        glApi().glBindTexture(cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, static_cast<GLuint>(bound));
    }
    glApi().glFramebufferTexture2D(U(0), U(1), U(2), texture, I(4));
    return {};
}
MEDIA_EXPORT(media_native_gl_get_framebuffer_attachment_parameter, 3) {
    GL_USE();
    GLint v = 0;
    // Both halves of the combined attachment come from the same call, so the depth half answers
    // for the pair.
    glApi().glGetFramebufferAttachmentParameteriv(U(0), U(1) == DEPTH_STENCIL_ATTACHMENT ? GL_DEPTH_ATTACHMENT : U(1), U(2),
                                          &v);
    return Value(v);
}
MEDIA_EXPORT(media_native_gl_renderbuffer_storage, 4) {
    GL_USE();
    GLenum format = U(1);
    // The caller's DEPTH_STENCIL is not a storage format in ES 2, so it is replaced by the
    // extension's packed format or, failing that, by 16-bit depth. framebuffer_renderbuffer makes
    // the same test, and the two must agree.
    if (format == DEPTH_STENCIL) format = packedDepthStencil() ? GL_DEPTH24_STENCIL8_OES : GL_DEPTH_COMPONENT16;
    glApi().glRenderbufferStorage(U(0), format, I(2), I(3));
    return {};
}
MEDIA_EXPORT(media_native_gl_get_render_buffer_parameter, 2) {
    GL_USE();
    GLint v = 0;
    glApi().glGetRenderbufferParameteriv(U(0), U(1), &v);
    // Undoes the replacement made in renderbuffer_storage, so the caller reads back the constant
    // it asked for.
    if (U(1) == GL_RENDERBUFFER_INTERNAL_FORMAT && v == GL_DEPTH24_STENCIL8_OES) v = DEPTH_STENCIL;
    return Value(v);
}

MEDIA_EXPORT(media_native_gl_read_pixels, MULT) {
    GL_USE();
    int width = I(2), height = I(3);
    if (width < 0 || height < 0) return refuse(GL_INVALID_VALUE), Value();
    // Only RGBA bytes are read, as WebGL allows; other forms are GL's INVALID_OPERATION.
    if (U(4) != GL_RGBA || U(5) != GL_UNSIGNED_BYTE) return refuse(GL_INVALID_OPERATION), Value();
    // Sized with the pack alignment, which governs reading, not the unpack one. At alignment 8 a
    // row of 3 pixels is 12 bytes padded to 16, so two rows need 16 + 12 = 28.
    uint8_t* data = MEDIA_ARG(6).isNull()
                        ? nullptr
                        : bytesAt(MEDIA_ARG(6), MEDIA_ARG(7), imageSize(width, height, 4, integer(GL_PACK_ALIGNMENT)));
    if (!data) return refuse(GL_INVALID_VALUE), Value();
    // GL writes straight into the caller's byte array, starting at the given position.
    glApi().glReadPixels(I(0), I(1), width, height, GL_RGBA, GL_UNSIGNED_BYTE, data);
    return {};
}

// ---- shaders and programs ----

MEDIA_EXPORT(media_native_gl_shader_source, 2) {
    GL_USE();
    std::string source = MEDIA_ARG(1).isNull() ? std::string() : MEDIA_ARG(1).toText();
    const char* text = source.c_str();
    // The length is passed explicitly, so GL does not search for a terminator. GL copies the text
    // during the call, and the local string may go away afterwards.
    auto length = static_cast<GLint>(source.size());
    glApi().glShaderSource(nameOf(MEDIA_ARG(0)), 1, &text, &length);
    return {};
}

MEDIA_EXPORT(media_native_gl_get_shader_source, 1) {
    GL_USE();
    GLuint shader = nameOf(MEDIA_ARG(0));
    GLint length = 0;
    glApi().glGetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &length);
    // Tells two cases apart: a shader that has no source yet answers an empty string, and a name
    // that is no shader answers null.
    if (length <= 0) return glApi().glIsShader(shader) ? text("") : Value();
    std::string source(static_cast<std::size_t>(length), '\0');
    GLsizei written = 0;
    glApi().glGetShaderSource(shader, length, &written, source.data());
    // Drops the terminating zero that the queried length included.
    source.resize(static_cast<std::size_t>(std::max(written, 0)));
    return text(source);
}

MEDIA_EXPORT(media_native_gl_compile_shader, 1) { GL_USE(); glApi().glCompileShader(nameOf(MEDIA_ARG(0))); return {}; }
MEDIA_EXPORT(media_native_gl_get_shader_info_log, 1) { GL_USE(); return text(shaderLog(nameOf(MEDIA_ARG(0)), false)); }
MEDIA_EXPORT(media_native_gl_get_program_info_log, 1) { GL_USE(); return text(shaderLog(nameOf(MEDIA_ARG(0)), true)); }

// Status flags such as the compile status come back as the integers 0 and 1, not as booleans, and
// an invalid name or query leaves 0.
MEDIA_EXPORT(media_native_gl_get_shader_parameter, 2) {
    GL_USE();
    GLint v = 0;
    glApi().glGetShaderiv(nameOf(MEDIA_ARG(0)), U(1), &v);
    return Value(v);
}

MEDIA_EXPORT(media_native_gl_get_program_parameter, 2) {
    GL_USE();
    GLint v = 0;
    glApi().glGetProgramiv(nameOf(MEDIA_ARG(0)), U(1), &v);
    return Value(v);
}

MEDIA_EXPORT(media_native_gl_get_shader_precision_format, 2) {
    GL_USE();
    // Zeroed so that a rejected query yields an object of zeros. GL gives the range as base-2
    // logarithms: 127 stands for magnitudes up to about 2 to the power 127.
    GLint range[2] = {}, precision = 0;
    glApi().glGetShaderPrecisionFormat(U(0), U(1), range, &precision);
    auto format = runtime::make<runtime::DynamicObject>();
    format->setField("rangeMin", Value(range[0]));
    format->setField("rangeMax", Value(range[1]));
    format->setField("precision", Value(precision));
    return Value(format);
}

MEDIA_EXPORT(media_native_gl_attach_shader, 2) {
    GL_USE();
    glApi().glAttachShader(nameOf(MEDIA_ARG(0)), nameOf(MEDIA_ARG(1)));
    return {};
}
MEDIA_EXPORT(media_native_gl_detach_shader, 2) {
    GL_USE();
    glApi().glDetachShader(nameOf(MEDIA_ARG(0)), nameOf(MEDIA_ARG(1)));
    return {};
}
MEDIA_EXPORT(media_native_gl_bind_attrib_location, 3) {
    GL_USE();
    // The location takes effect at the next link, so this belongs before link_program. The
    // temporary text lives until the call ends, which keeps c_str() valid.
    glApi().glBindAttribLocation(nameOf(MEDIA_ARG(0)), static_cast<GLuint>(I(1)), MEDIA_ARG(2).toText().c_str());
    return {};
}
MEDIA_EXPORT(media_native_gl_link_program, 1) { GL_USE(); glApi().glLinkProgram(nameOf(MEDIA_ARG(0))); return {}; }
MEDIA_EXPORT(media_native_gl_validate_program, 1) { GL_USE(); glApi().glValidateProgram(nameOf(MEDIA_ARG(0))); return {}; }
// Null becomes program 0, which leaves no program in use.
MEDIA_EXPORT(media_native_gl_use_program, 1) { GL_USE(); glApi().glUseProgram(nameOf(MEDIA_ARG(0))); return {}; }

MEDIA_EXPORT(media_native_gl_get_active_attrib, 2) {
    GL_USE();
    return activeInfo(nameOf(MEDIA_ARG(0)), static_cast<GLuint>(I(1)), false);
}
MEDIA_EXPORT(media_native_gl_get_active_uniform, 2) {
    GL_USE();
    return activeInfo(nameOf(MEDIA_ARG(0)), static_cast<GLuint>(I(1)), true);
}
MEDIA_EXPORT(media_native_gl_get_attrib_location, 2) {
    GL_USE();
    // A missing attribute answers GL's -1, unlike get_uniform_location, which answers null.
    return Value(glApi().glGetAttribLocation(nameOf(MEDIA_ARG(0)), MEDIA_ARG(1).toText().c_str()));
}
MEDIA_EXPORT(media_native_gl_get_uniform_location, 2) {
    GL_USE();
    GLint location = glApi().glGetUniformLocation(nameOf(MEDIA_ARG(0)), MEDIA_ARG(1).toText().c_str());
    // Location 0 is a valid uniform, so just negative values turn into null; locationOf turns that
    // null back into -1.
    return location < 0 ? Value() : Value(location);
}

MEDIA_EXPORT(media_native_gl_get_uniform, 2) {
    GL_USE();
    // Room for the largest uniform (a 4×4 matrix); a single value reads as a number.
    GLfloat v[16] = {};
    GLint location = locationOf(MEDIA_ARG(1));
    // A null location answers null without asking GL, which would record an error for -1 in this
    // query.
    if (location < 0) return {};
    glApi().glGetUniformfv(nameOf(MEDIA_ARG(0)), location, v);
    return Value(static_cast<double>(v[0]));
}

// ---- uniforms ----

MEDIA_EXPORT(media_native_gl_uniform1f, 2) { GL_USE(); glApi().glUniform1f(locationOf(MEDIA_ARG(0)), F(1)); return {}; }
// Like the other uniform setters, this acts on the program in use, so use_program has to come
// first.
MEDIA_EXPORT(media_native_gl_uniform2f, 3) { GL_USE(); glApi().glUniform2f(locationOf(MEDIA_ARG(0)), F(1), F(2)); return {}; }
MEDIA_EXPORT(media_native_gl_uniform3f, 4) { GL_USE(); glApi().glUniform3f(locationOf(MEDIA_ARG(0)), F(1), F(2), F(3)); return {}; }
MEDIA_EXPORT(media_native_gl_uniform4f, 5) {
    GL_USE();
    glApi().glUniform4f(locationOf(MEDIA_ARG(0)), F(1), F(2), F(3), F(4));
    return {};
}
// Samplers are set this way too, with the number of the texture unit rather than the texture's
// name.
MEDIA_EXPORT(media_native_gl_uniform1i, 2) { GL_USE(); glApi().glUniform1i(locationOf(MEDIA_ARG(0)), I(1)); return {}; }
MEDIA_EXPORT(media_native_gl_uniform2i, 3) { GL_USE(); glApi().glUniform2i(locationOf(MEDIA_ARG(0)), I(1), I(2)); return {}; }
MEDIA_EXPORT(media_native_gl_uniform3i, 4) { GL_USE(); glApi().glUniform3i(locationOf(MEDIA_ARG(0)), I(1), I(2), I(3)); return {}; }
MEDIA_EXPORT(media_native_gl_uniform4i, 5) {
    GL_USE();
    glApi().glUniform4i(locationOf(MEDIA_ARG(0)), I(1), I(2), I(3), I(4));
    return {};
}

namespace {
// A list of n-component values: as many whole values as the list holds.
Value uniformFloats(const Value* args, int argc, int n) {
    GL_USE();
    std::vector<float> v = floatsOf(MEDIA_ARG(1));
    // Seven numbers for a 3-component uniform make 2 values, and the seventh is ignored. A count
    // above 1 fills consecutive elements of a uniform array.
    auto count = static_cast<GLsizei>(v.size() / static_cast<std::size_t>(n));
    // Less than one whole value is an error, even when the location is null and GL would have
    // ignored the upload.
    if (count == 0) return refuse(GL_INVALID_VALUE), Value();
    GLint location = locationOf(MEDIA_ARG(0));
    if (n == 1) glApi().glUniform1fv(location, count, v.data());
    else if (n == 2) glApi().glUniform2fv(location, count, v.data());
    else if (n == 3) glApi().glUniform3fv(location, count, v.data());
    else glApi().glUniform4fv(location, count, v.data());
    return {};
}

// The integer twin of uniformFloats, with the same counting and the same refusal, but reading its
// list through intsOf.
Value uniformInts(const Value* args, int argc, int n) {
    GL_USE();
    std::vector<GLint> v = intsOf(MEDIA_ARG(1));
    auto count = static_cast<GLsizei>(v.size() / static_cast<std::size_t>(n));
    if (count == 0) return refuse(GL_INVALID_VALUE), Value();
    GLint location = locationOf(MEDIA_ARG(0));
    if (n == 1) glApi().glUniform1iv(location, count, v.data());
    else if (n == 2) glApi().glUniform2iv(location, count, v.data());
    else if (n == 3) glApi().glUniform3iv(location, count, v.data());
    else glApi().glUniform4iv(location, count, v.data());
    return {};
}
}  // namespace

MEDIA_EXPORT(media_native_gl_uniform1fv, 2) { return uniformFloats(args, argc, 1); }
MEDIA_EXPORT(media_native_gl_uniform2fv, 2) { return uniformFloats(args, argc, 2); }
MEDIA_EXPORT(media_native_gl_uniform3fv, 2) { return uniformFloats(args, argc, 3); }
MEDIA_EXPORT(media_native_gl_uniform4fv, 2) { return uniformFloats(args, argc, 4); }
MEDIA_EXPORT(media_native_gl_uniform1iv, 2) { return uniformInts(args, argc, 1); }
MEDIA_EXPORT(media_native_gl_uniform2iv, 2) { return uniformInts(args, argc, 2); }
MEDIA_EXPORT(media_native_gl_uniform3iv, 2) { return uniformInts(args, argc, 3); }
MEDIA_EXPORT(media_native_gl_uniform4iv, 2) { return uniformInts(args, argc, 4); }

MEDIA_EXPORT(media_native_gl_uniform_matrix, 4) {
    GL_USE();
    int n = I(3);
    // n is the side of a square matrix. The limit also keeps the division below from dividing by
    // 0.
    if (n < 2 || n > 4) return refuse(GL_INVALID_VALUE), Value();
    std::vector<float> v = floatsOf(MEDIA_ARG(2));
    // Several matrices may follow one another: 32 floats with n = 4 make 2, and numbers left over
    // are ignored.
    auto count = static_cast<GLsizei>(v.size() / static_cast<std::size_t>(n * n));
    if (count == 0) return refuse(GL_INVALID_VALUE), Value();
    GLint location = locationOf(MEDIA_ARG(0));
    if (MEDIA_ARG(1).toBool()) {
        // A separate copy, because writing into v while reading from it would overwrite elements
        // still to be moved.
        std::vector<float> rows(v);
        const auto side = static_cast<std::size_t>(n);
        // m is the start of each matrix, and the two inner loops swap row and column within it.
        // For n = 2 the numbers 1, 2, 3, 4 become 1, 3, 2, 4.
        for (std::size_t m = 0; m < static_cast<std::size_t>(count) * side * side; m += side * side)
            for (std::size_t c = 0; c < side; ++c)
                for (std::size_t r = 0; r < side; ++r) rows[m + r * side + c] = v[m + c * side + r];
        v.swap(rows);
    }
    // GL_FALSE in each branch, as any transposing has been done by now and the data is in the
    // column order GL expects.
    if (n == 2) glApi().glUniformMatrix2fv(location, count, GL_FALSE, v.data());
    else if (n == 3) glApi().glUniformMatrix3fv(location, count, GL_FALSE, v.data());
    else glApi().glUniformMatrix4fv(location, count, GL_FALSE, v.data());
    return {};
}
