#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace rt {

// One linked GLSL ES program. Compile errors go to the log with the
// program's name, and the program stays unusable (id 0) rather than
// crashing the frame.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource);
    bool Ready() const { return id_ != 0; }
    GLuint Id() const { return id_; }
    // Looked up once at set-up, never per frame.
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace rt
