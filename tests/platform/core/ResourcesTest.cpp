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

TEST(Resources, FolderListingsStayInsideTheContentFolderAsSingleLoadsDo) {
    ContentFolder content;
    Resources::RegisterLoader<Note>({".txt"}, [](const std::filesystem::path& p) {
        std::ifstream in(p);
        std::string s;
        std::getline(in, s);
        return std::make_shared<Note>(Note{s});
    });
    content.Write("notes/a.txt", "a");
    const std::filesystem::path root = content.root;
    const std::string climbing = "../" + root.filename().string() + "/notes";
    ASSERT_EQ(Resources::LoadAll<Note>("notes").size(), 1u);
    // Each of these names the notes folder by a way out of the content folder and back.
    for (const std::string& folder :
         {climbing, (root / "notes").string(), "notes/../../" + root.filename().string() + "/notes"}) {
        EXPECT_EQ(Resources::Load<Note>(folder + "/a"), nullptr) << folder;
        EXPECT_TRUE(Resources::LoadAll<Note>(folder).empty()) << folder;
    }
    EXPECT_EQ(Resources::LoadAll<Note>("").size(), 1u) << "the content folder itself";
}
