/*
 * Keeps one list of EGL and OpenGL ES function names and turns it into a table of typed function
 * pointers. MEDIA_GL_FUNCTIONS applies whichever macro it is given to each name in turn, so a pass
 * over the functions needs no second list that could drift from the first. Callers get the shared
 * table from GLLibrary::get() and call through its members, as in get()->glClear(mask), once they
 * know the result is not null. A function left out of the list has no member, so a call to it
 * through the table fails to compile.
 */
#pragma once
// EGL and OpenGL ES 2, opened on first use rather than linked: the libraries (and the dispatch
// library they pull in) cost the program's start-up nothing until the first GL call makes the
// context. Each function is a member of the same name as the library's.
#include <EGL/egl.h>
#include <GLES2/gl2.h>

namespace media {

// Every EGL and GL function the back end calls.
#define MEDIA_GL_FUNCTIONS(F) \
    F(eglBindAPI) \
    F(eglChooseConfig) \
    F(eglCreateContext) \
    F(eglCreatePbufferSurface) \
    F(eglDestroyContext) \
    F(eglDestroySurface) \
    F(eglGetCurrentContext) \
    F(eglGetDisplay) \
    F(eglGetProcAddress) \
    F(eglInitialize) \
    F(eglMakeCurrent) \
    F(glActiveTexture) \
    F(glAttachShader) \
    F(glBindAttribLocation) \
    F(glBindBuffer) \
    F(glBindFramebuffer) \
    F(glBindRenderbuffer) \
    F(glBindTexture) \
    F(glBlendColor) \
    F(glBlendEquation) \
    F(glBlendEquationSeparate) \
    F(glBlendFunc) \
    F(glBlendFuncSeparate) \
    F(glBufferData) \
    F(glBufferSubData) \
    F(glCheckFramebufferStatus) \
    F(glClear) \
    F(glClearColor) \
    F(glClearDepthf) \
    F(glClearStencil) \
    F(glColorMask) \
    F(glCompileShader) \
    F(glCompressedTexImage2D) \
    F(glCompressedTexSubImage2D) \
    F(glCopyTexImage2D) \
    F(glCopyTexSubImage2D) \
    F(glCreateProgram) \
    F(glCreateShader) \
    F(glCullFace) \
    F(glDeleteBuffers) \
    F(glDeleteFramebuffers) \
    F(glDeleteProgram) \
    F(glDeleteRenderbuffers) \
    F(glDeleteShader) \
    F(glDeleteTextures) \
    F(glDepthFunc) \
    F(glDepthMask) \
    F(glDepthRangef) \
    F(glDetachShader) \
    F(glDisable) \
    F(glDisableVertexAttribArray) \
    F(glDrawArrays) \
    F(glDrawElements) \
    F(glEnable) \
    F(glEnableVertexAttribArray) \
    F(glFinish) \
    F(glFlush) \
    F(glFramebufferRenderbuffer) \
    F(glFramebufferTexture2D) \
    F(glFrontFace) \
    F(glGenBuffers) \
    F(glGenFramebuffers) \
    F(glGenRenderbuffers) \
    F(glGenTextures) \
    F(glGenerateMipmap) \
    F(glGetActiveAttrib) \
    F(glGetActiveUniform) \
    F(glGetAttribLocation) \
    F(glGetBooleanv) \
    F(glGetBufferParameteriv) \
    F(glGetError) \
    F(glGetFloatv) \
    F(glGetFramebufferAttachmentParameteriv) \
    F(glGetIntegerv) \
    F(glGetProgramInfoLog) \
    F(glGetProgramiv) \
    F(glGetRenderbufferParameteriv) \
    F(glGetShaderInfoLog) \
    F(glGetShaderPrecisionFormat) \
    F(glGetShaderSource) \
    F(glGetShaderiv) \
    F(glGetString) \
    F(glGetTexParameteriv) \
    F(glGetUniformLocation) \
    F(glGetUniformfv) \
    F(glGetVertexAttribPointerv) \
    F(glGetVertexAttribfv) \
    F(glGetVertexAttribiv) \
    F(glHint) \
    F(glIsBuffer) \
    F(glIsEnabled) \
    F(glIsFramebuffer) \
    F(glIsProgram) \
    F(glIsRenderbuffer) \
    F(glIsShader) \
    F(glIsTexture) \
    F(glLineWidth) \
    F(glLinkProgram) \
    F(glPixelStorei) \
    F(glPolygonOffset) \
    F(glReadPixels) \
    F(glRenderbufferStorage) \
    F(glSampleCoverage) \
    F(glScissor) \
    F(glShaderSource) \
    F(glStencilFunc) \
    F(glStencilFuncSeparate) \
    F(glStencilMask) \
    F(glStencilMaskSeparate) \
    F(glStencilOp) \
    F(glStencilOpSeparate) \
    F(glTexImage2D) \
    F(glTexParameterf) \
    F(glTexParameteri) \
    F(glTexSubImage2D) \
    F(glUniform1f) \
    F(glUniform1fv) \
    F(glUniform1i) \
    F(glUniform1iv) \
    F(glUniform2f) \
    F(glUniform2fv) \
    F(glUniform2i) \
    F(glUniform2iv) \
    F(glUniform3f) \
    F(glUniform3fv) \
    F(glUniform3i) \
    F(glUniform3iv) \
    F(glUniform4f) \
    F(glUniform4fv) \
    F(glUniform4i) \
    F(glUniform4iv) \
    F(glUniformMatrix2fv) \
    F(glUniformMatrix3fv) \
    F(glUniformMatrix4fv) \
    F(glUseProgram) \
    F(glValidateProgram) \
    F(glVertexAttrib1f) \
    F(glVertexAttrib1fv) \
    F(glVertexAttrib2f) \
    F(glVertexAttrib2fv) \
    F(glVertexAttrib3f) \
    F(glVertexAttrib3fv) \
    F(glVertexAttrib4f) \
    F(glVertexAttrib4fv) \
    F(glVertexAttribPointer) \
    F(glViewport)

// Handed out as a pointer to const, so callers can call through the function pointers but cannot
// replace them. The table holds nothing about a context: a GL call still needs one current on the
// calling thread.
class GLLibrary {
public:
    // The opened libraries with every function resolved; null when they cannot be opened or lack
    // a function. Opened once, kept open.
    static const GLLibrary* get();

// The type comes from the library header's own declaration, so signatures need no copying here.
// decltype does not evaluate its operand, so naming the function this way creates no link-time
// reference to it. The leading :: picks the global function rather than the member being declared.
#define MEDIA_GL_MEMBER(name) decltype(&::name) name = nullptr;
    // Expands to one pointer member per listed name, each null until it is filled in.
    MEDIA_GL_FUNCTIONS(MEDIA_GL_MEMBER)
#undef MEDIA_GL_MEMBER

private:
    // Private, because a freshly constructed table holds null pointers; code outside the class has
    // to go through get().
    GLLibrary() = default;
    // Private as well, so outside code cannot run it again on a table already in use.
    bool open();
};

}  // namespace media
