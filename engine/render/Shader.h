#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>

namespace Engine {

// A linked GL program with cached uniform locations.
class Shader {
public:
    // Null, with the compiler's log on the error channel, when it does not compile or link.
    static std::unique_ptr<Shader> Compile(const std::string& name, const char* vertexSource,
                                           const char* fragmentSource);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    void Use() const;
    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, const glm::vec2& value);
    void Set(const char* uniform, const glm::vec3& value);
    void Set(const char* uniform, const glm::vec4& value);
    void Set(const char* uniform, const glm::mat4& value);
    const std::string& Name() const { return _name; }

private:
    Shader() = default;
    int Location(const char* uniform);
    std::string _name;
    unsigned _program = 0;
    int _generation = 0;
    std::unordered_map<std::string, int> _locations;
};

}  // namespace Engine
