/*
 * Compiles and links one of two shader programs, looks up its inputs and makes it current for a
 * target of a given size. The plain program interpolates texture coordinates across the quad,
 * while the other computes the texel for each fragment from a map carried by the vertices. build
 * must succeed before use is called; when it fails, error_ holds the GL log and program_ is left
 * as it was.
 */
#include "engine/gles/gl_program.h"

#include <vector>

namespace engine {

namespace {

// Positions are target pixels with y down. With uHalfSize (400, 300), pixel (0, 0) becomes (-1, 1)
// and (800, 600) becomes (1, -1).
const char* const kPlainVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aTexel;
attribute vec4 aColor;
uniform vec2 uHalfSize;
varying vec2 vTexel;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPosition.x / uHalfSize.x - 1.0, 1.0 - aPosition.y / uHalfSize.y, 0.0, 1.0);
    vTexel = aTexel;
    vColor = aColor;
}
)";

// The bgra swizzle swaps red and blue of the sampled texel before tinting; alpha keeps its place.
const char* const kPlainFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uPicture;
varying vec2 vTexel;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uPicture, vTexel).bgra * vColor;
}
)";

// The map, region and inverse size are meant to be constant over a quad, so its vertices must all
// carry the same values; interpolation then leaves them unchanged.
const char* const kVertexShader = R"(
attribute vec2 aPosition;
attribute vec3 aMapU;
attribute vec3 aMapV;
attribute vec4 aRegion;
attribute vec2 aInverseSize;
attribute vec4 aColor;
uniform vec2 uHalfSize;
varying vec3 vMapU;
varying vec3 vMapV;
varying vec4 vRegion;
varying vec2 vInverseSize;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPosition.x / uHalfSize.x - 1.0, 1.0 - aPosition.y / uHalfSize.y, 0.0, 1.0);
    vMapU = aMapU;
    vMapV = aMapV;
    vRegion = aRegion;
    vInverseSize = aInverseSize;
    vColor = aColor;
}
)";

// Each fragment finds its texel from its own pixel centre (rows counted from the top), through
// the quad's map, as the software renderer does: the same texel, and nothing outside the
// region. Pixel and texel coordinates of large frames need more than mediump's 11 bits.
const char* const kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uPicture;
uniform vec2 uHalfSize;
varying vec3 vMapU;
varying vec3 vMapV;
varying vec4 vRegion;
varying vec2 vInverseSize;
varying vec4 vColor;
void main() {
    vec2 p = vec2(gl_FragCoord.x, 2.0 * uHalfSize.y - gl_FragCoord.y);
    float u = vMapU.x * p.x + vMapU.y * p.y + vMapU.z;
    float v = vMapV.x * p.x + vMapV.y * p.y + vMapV.z;
    if (u < vRegion.x || u >= vRegion.z || v < vRegion.y || v >= vRegion.w) {
        discard;
    }
    gl_FragColor = texture2D(uPicture, (floor(vec2(u, v)) + 0.5) * vInverseSize).bgra * vColor;
}
)";

std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte is allocated, so an empty log still yields a valid, terminated
    // string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

}  // namespace

GLuint GlProgram::compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error_ = "shader: " + infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool GlProgram::build(Kind kind) {
    error_.clear();
    const bool plain = kind == Kind::Plain;
    GLuint vertex = compile(GL_VERTEX_SHADER, plain ? kPlainVertexShader : kVertexShader);
    GLuint fragment =
        vertex != 0 ? compile(GL_FRAGMENT_SHADER, plain ? kPlainFragmentShader : kFragmentShader)
                    : 0;
    // The fragment shader is compiled only after the vertex shader succeeds, so this one test
    // covers both failures.
    if (fragment == 0) {
        if (vertex != 0) {
            glDeleteShader(vertex);
        }
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them once the program goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error_ = "program: " + infoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    // Names the chosen program lacks give -1, such as aMapU in the plain one and aTexel in the
    // other, so check a location before enabling it as an array.
    position_ = glGetAttribLocation(program, "aPosition");
    texel_ = glGetAttribLocation(program, "aTexel");
    mapU_ = glGetAttribLocation(program, "aMapU");
    mapV_ = glGetAttribLocation(program, "aMapV");
    region_ = glGetAttribLocation(program, "aRegion");
    inverseSize_ = glGetAttribLocation(program, "aInverseSize");
    color_ = glGetAttribLocation(program, "aColor");
    halfSize_ = glGetUniformLocation(program, "uHalfSize");
    sampler_ = glGetUniformLocation(program, "uPicture");
    return true;
}

void GlProgram::release() {
    if (program_ != 0) {
        glDeleteProgram(program_);
        program_ = 0;
    }
}

// glUniform calls act on the current program, so glUseProgram comes first. The picture has to be
// bound to texture unit 0.
void GlProgram::use(int width, int height) const {
    glUseProgram(program_);
    glUniform2f(halfSize_, static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f);
    glUniform1i(sampler_, 0);
}

}  // namespace engine
