// The shipped missions and the campaign they make: every file reads clean
// against the shipped designs, and the campaign's `next` lines lead through
// all of its missions once.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "data/mission_check.h"
#include "data/mission_file.h"
#include "tests/unit/content_formats.h"

namespace {

// The campaign starts here; the defence of the outpost stands alone.
constexpr const char* kFirstCampaignMission = "holdout";
constexpr const char* kStandAlone[] = {"defence"};

MissionScript Read(const std::string& name) {
  MissionScript script;
  std::vector<MissionProblem> problems;
  EXPECT_TRUE(ReadMissionFile(content_test::GameDir() + "/" + MissionFilePath(name), name,
                              &script, &problems))
      << name;
  return script;
}

TEST(ShippedMissions, EveryFileReadsWithoutProblemsAgainstTheShippedDesigns) {
  size_t files = 0;
  const std::vector<MissionFileProblem> problems =
      CheckMissionFiles(content_test::GameDir(), &files);
  for (const MissionFileProblem& p : problems)
    ADD_FAILURE() << p.file << ":" << p.line << ": " << p.message;
  const std::vector<std::string> names = ListMissions(content_test::GameDir());
  EXPECT_EQ(files, names.size());
  EXPECT_GE(names.size(), 4u);  // the defence and a campaign of three at least
}

TEST(ShippedMissions, TheCampaignLeadsThroughEachOfItsMissionsOnceAndEnds) {
  const std::vector<std::string> chain =
      MissionChain(content_test::GameDir(), kFirstCampaignMission);
  // Every shipped mission but the stand-alone ones is in the campaign.
  std::set<std::string> campaign;
  for (const std::string& name : ListMissions(content_test::GameDir()))
    if (std::find(std::begin(kStandAlone), std::end(kStandAlone), name) == std::end(kStandAlone))
      campaign.insert(name);
  EXPECT_EQ(std::set<std::string>(chain.begin(), chain.end()), campaign);
  EXPECT_EQ(chain.size(), campaign.size()) << "a mission twice in the chain";
  ASSERT_GE(chain.size(), 3u);
  EXPECT_EQ(chain.front(), kFirstCampaignMission);
  for (size_t i = 0; i < chain.size(); ++i) {
    const MissionScript s = Read(chain[i]);
    EXPECT_FALSE(s.title.empty()) << chain[i] << " has no title";
    // The chain stops at a name it has seen: only an empty `next` ends it.
    EXPECT_EQ(s.next, i + 1 < chain.size() ? chain[i + 1] : "") << chain[i];
  }
  for (const char* name : kStandAlone) EXPECT_TRUE(Read(name).next.empty()) << name;
}

}  // namespace
