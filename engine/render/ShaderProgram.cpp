/*
 * Compiles a vertex and a fragment source, links them and keeps the program's id for its lifetime.
 * Build stores the id only after a successful link, so a failed build leaves Ready() as it was. A
 * GL context must be current for Build and for the destructor.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/core/Log.h"

#include <vector>

namespace rt {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating zero in this length and reports 0 for an empty log, so the buffer
    // keeps at least one zeroed byte and the string below is terminated.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint CompileStage(std::string_view name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("render: {} {} shader does not compile: {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                   InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (id_ != 0) glDeleteProgram(id_);
}

bool ShaderProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    // Both stages compile before either result is checked, so one run logs the errors of both.
    const GLuint vertex = CompileStage(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = CompileStage(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex == 0 || fragment == 0) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("render: {} program does not link: {}", name, InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    id_ = program;
    return true;
}

}  // namespace rt
