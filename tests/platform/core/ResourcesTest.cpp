#include "SceneFixture.h"

#include <gtest/gtest.h>

using namespace Okavel;
using namespace Okavel::Testing;

namespace {
struct Note {
    std::string text;
};
} // namespace

TEST(Resources, LoadsByPathWithoutExtensionAndListsFoldersInByteOrder) {
    ContentFolder content;
    Resources::RegisterLoader<Note>({".txt", ".note"}, [](const std::filesystem::path& p) {
        std::ifstream in(p);
        std::string s;
        std::getline(in, s);
        return std::make_shared<Note>(Note{s});
    });
    content.Write("notes/b.txt", "b");
    content.Write("notes/B.note", "B");
    content.Write("notes/a10.txt", "a10");
    content.Write("notes/a2.txt", "a2");
    content.Write("notes/sub/z.txt", "z");
    content.Write("notes/ignored.wav", "x");
    ASSERT_TRUE(Resources::Load<Note>("notes/a2"));
    EXPECT_EQ(Resources::Load<Note>("notes/a2")->text, "a2");
    EXPECT_EQ(Resources::Load<Note>("notes/missing"), nullptr);
    EXPECT_EQ(Resources::Load<Note>("../escape"), nullptr);
    std::vector<std::string> order;
    for (auto& n : Resources::LoadAll<Note>("notes")) order.push_back(n->text);
    EXPECT_EQ(order, (std::vector<std::string>{"B", "a10", "a2", "b", "z"}));
    EXPECT_TRUE(Resources::LoadAll<Note>("nothing-here").empty());
}
