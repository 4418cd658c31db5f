// Every component type the areas declare is known once the app has called its
// areas' RegisterTypes(): a type left out of its library's list would load in no
// scene, and would be found only when a child opens the screen that uses it.
#include "app/main/AppTypes.h"

#include "platform/core/Reflection.h"
#include "platform/desktop/GraphicDrawer.h"
#include "platform/desktop/MaterialEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Declared {
    std::string name;
    std::string file;
};

// OKAVEL_REGISTER(T) and OKAVEL_REGISTER_AS(T, "Name") in the areas' sources.
std::vector<Declared> DeclaredTypes() {
    const char* source = std::getenv("OKAVEL_SOURCE_DIR");
    const fs::path root = source ? source : ".";
    const std::regex plain(R"(^\s*OKAVEL_REGISTER\((\w+)\))");
    const std::regex named(R"re(^\s*OKAVEL_REGISTER_AS\(\w+,\s*"([^"]+)"\))re");
    std::vector<Declared> found;
    for (const char* area : {"platform", "speech", "wordgame", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / area)) {
            if (entry.path().extension() != ".cpp") continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                std::smatch m;
                if (std::regex_search(line, m, plain) || std::regex_search(line, m, named))
                    found.push_back({m[1].str(), fs::relative(entry.path(), root).string()});
            }
        }
    }
    return found;
}

TEST(AppTypes, EveryDeclaredComponentTypeIsRegistered) {
    App::RegisterTypes();
    auto declared = DeclaredTypes();
    ASSERT_GT(declared.size(), 100u) << "the sources were not found";
    for (const auto& type : declared)
        EXPECT_NE(Okavel::TypeRegistry::Find(type.name), nullptr)
            << type.name << " (" << type.file << ") is missing from its library's RegisterTypes()";
}

TEST(AppTypes, RegisteringTwiceChangesNothing) {
    App::RegisterTypes();
    auto before = Okavel::TypeRegistry::All().size();
    App::RegisterTypes();
    EXPECT_EQ(Okavel::TypeRegistry::All().size(), before);
}

TEST(AppTypes, TheDrawersAndLoadersAreRegistered) {
    App::RegisterTypes();
    EXPECT_NE(Okavel::GraphicDrawer::For(&Okavel::Image::StaticType()), nullptr);
    EXPECT_NE(Okavel::GraphicDrawer::For(&Okavel::RawImage::StaticType()), nullptr);
    EXPECT_NE(Okavel::GraphicDrawer::For(&Okavel::Text::StaticType()), nullptr);
    EXPECT_NE(Okavel::MaterialEffect::For("Outline"), nullptr);
}

} // namespace
