/*
 * Builds GL programs from vertex and fragment source and feeds them uniform values. Compile runs
 * both stages, fixes the attribute slots, links, and hands out a Shader only when every step
 * succeeded. The Set overloads look up the location in a per-program cache and write to whatever
 * program is in use, so Use has to come before them.
 */
#include "engine/render/Shader.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Debug.h"
#include "engine/render/GlContext.h"

namespace Engine {
namespace {
GLuint CompileStage(const std::string& name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        Debug::LogError("Shader " + name + ": " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                        " stage does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

std::unique_ptr<Shader> Shader::Compile(const std::string& name, const char* vertexSource,
                                        const char* fragmentSource) {
    GLuint vs = CompileStage(name, GL_VERTEX_SHADER, vertexSource);
    // After a vertex failure the fragment stage is skipped, so one broken shader logs one stage.
    GLuint fs = vs ? CompileStage(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    const char* attributes[] = {"a_position", "a_normal", "a_uv", "a_color"};
    // Slots take effect at link time, so they are bound before glLinkProgram: a_position gets 0
    // and a_color gets 3.
    for (int i = 0; i < 4; ++i) glBindAttribLocation(program, i, attributes[i]);
    glLinkProgram(program);
    // An attached stage is only marked here; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        Debug::LogError("Shader " + name + ": does not link: " + log);
        glDeleteProgram(program);
        return nullptr;
    }
    std::unique_ptr<Shader> shader(new Shader());
    shader->_name = name;
    shader->_program = program;
    shader->_generation = GlContext::Generation();
    return shader;
}

Shader::~Shader() {
    // After a context change the same number could name another program, so the delete is skipped.
    if (_program && GlContext::IsCurrent(_generation)) glDeleteProgram(_program);
}

void Shader::Use() const {
    glUseProgram(_program);
}

int Shader::Location(const char* uniform) {
    auto it = _locations.find(uniform);
    if (it != _locations.end()) return it->second;
    const int location = glGetUniformLocation(_program, uniform);
    // A name GL does not know gives -1, which is cached too; GL ignores writes to location -1.
    _locations.emplace(uniform, location);
    return location;
}

void Shader::Set(const char* uniform, int value) {
    glUniform1i(Location(uniform), value);
}
void Shader::Set(const char* uniform, float value) {
    glUniform1f(Location(uniform), value);
}
void Shader::Set(const char* uniform, const glm::vec2& v) {
    glUniform2fv(Location(uniform), 1, glm::value_ptr(v));
}
void Shader::Set(const char* uniform, const glm::vec3& v) {
    glUniform3fv(Location(uniform), 1, glm::value_ptr(v));
}
void Shader::Set(const char* uniform, const glm::vec4& v) {
    glUniform4fv(Location(uniform), 1, glm::value_ptr(v));
}
void Shader::Set(const char* uniform, const glm::mat4& m) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace Engine
