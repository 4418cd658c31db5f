#include "platform/ui/Material.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneFile.h"

#include <map>

namespace Okavel {

std::shared_ptr<Material> Material::LoadFromFile(const std::filesystem::path& file) {
    auto document = SceneFile::Read(file);
    if (!document) return nullptr;
    if (!document->is_object() || !document->contains("shader") || !(*document)["shader"].is_string()) {
        Log::Error(file.string() + ": a material needs a \"shader\"");
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    m->name = file.stem().string();
    m->shader = (*document)["shader"].get<std::string>();
    LoadContext context;
    context.file = file.string();
    if (auto c = document->find("color"); c != document->end())
        FieldCodec<Color>::Load(*c, m->color, context);
    if (auto w = document->find("width"); w != document->end() && w->is_number()) m->width = w->get<float>();
    m->properties = *document;
    return m;
}

std::shared_ptr<const Material> Material::Resolve(const std::string& nameOrShader) {
    if (nameOrShader.empty()) return nullptr;
    if (auto asset = Resources::Load<Material>(nameOrShader)) return asset;
    // A bare shader name; one shared default per name.
    static std::map<std::string, std::shared_ptr<const Material>> defaults;
    auto& d = defaults[nameOrShader];
    if (!d) {
        auto m = std::make_shared<Material>();
        m->name = m->shader = nameOrShader;
        d = m;
    }
    return d;
}

} // namespace Okavel
