#include "platform/core/FieldCodec.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

#include <fmt/format.h>

namespace Okavel {

void LoadContext::Error(const std::string& message) {
    std::string text = entry.empty() ? fmt::format("{}: {}", file, message)
                                     : fmt::format("{}: {}: {}", file, entry, message);
    errors.push_back(text);
    if (!quiet) Log::Error(text);
}

namespace {
bool Numbers(const Json& j, size_t minCount, size_t maxCount, float* out) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}
} // namespace

void FieldCodec<Vector2>::Load(const Json& j, Vector2& v, LoadContext& c) {
    float f[2] = {0, 0};
    if (!Numbers(j, 2, 2, f)) return c.Error("expected [x, y]");
    v = {f[0], f[1]};
}

void FieldCodec<Vector3>::Load(const Json& j, Vector3& v, LoadContext& c) {
    float f[3] = {0, 0, 0};
    if (!Numbers(j, 2, 3, f)) return c.Error("expected [x, y, z]");
    v = {f[0], f[1], f[2]};
}

void FieldCodec<Rect>::Load(const Json& j, Rect& v, LoadContext& c) {
    float f[4] = {0, 0, 0, 0};
    if (!Numbers(j, 4, 4, f)) return c.Error("expected [x, y, width, height]");
    v = {f[0], f[1], f[2], f[3]};
}

void FieldCodec<Color>::Load(const Json& j, Color& v, LoadContext& c) {
    if (j.is_string()) {
        auto s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            try {
                unsigned long value = std::stoul(s.substr(1), nullptr, 16);
                if (s.size() == 7) value = (value << 8) | 0xff;
                v = {((value >> 24) & 0xff) / 255.0f, ((value >> 16) & 0xff) / 255.0f,
                     ((value >> 8) & 0xff) / 255.0f, (value & 0xff) / 255.0f};
                return;
            } catch (const std::exception&) {
            }
        }
        return c.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    float f[4] = {1, 1, 1, 1};
    if (!Numbers(j, 3, 4, f)) return c.Error("expected a colour [r, g, b, a]");
    v = {f[0], f[1], f[2], f[3]};
}

GameObject* ResolveReference(const Json& j, LoadContext& c) {
    if (!j.is_string()) {
        c.Error("expected an object reference");
        return nullptr;
    }
    if (!c.resolveObject) {
        c.Error("references cannot be resolved here");
        return nullptr;
    }
    return c.resolveObject(j.get<std::string>());
}

std::shared_ptr<void> LoadAssetErased(std::type_index type, const std::string& path) {
    return Resources::LoadErased(type, path);
}

} // namespace Okavel
