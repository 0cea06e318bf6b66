#include "frame/frame_file.h"
#include "frame/text_calculation.h"
#include "tests/support/frame_fixtures.h"
#include "tests/support/frame_printers.h"

#include <gtest/gtest.h>

#include <optional>

namespace stavora {
namespace {

// The frame file the manual page shows is the worked example, and a person who writes it gets
// the results the page states.
TEST(ManualExample, IsTheWorkedExampleAndGivesItsResults)
{
    FileError error;
    const std::optional<FrameDocument> document =
        loadFrameDocument(QStringLiteral(STAVORA_MANUAL_EXAMPLE), &error);
    ASSERT_TRUE(document) << error.message.toStdString();
    const Frame opened = openedFrame(document->frame);
    EXPECT_EQ(opened.document("title"), QStringLiteral("Column C3, ground floor"));
    EXPECT_EQ(opened.document("note"), QStringLiteral("Checked against the frame drawing"));
    Frame expected = fixtures::workedExampleFrame();
    expected.documents = opened.documents;
    EXPECT_EQ(opened, expected);
    const FrameOutcome outcome = calculate(opened);
    ASSERT_TRUE(outcome.accepted()) << errorDescription(outcome).toStdString();
    for (std::size_t i = 0; i < resultKeyCount; ++i) {
        EXPECT_EQ(resultKeys[i].key, fixtures::workedExampleResults[i].first);
        EXPECT_EQ(outcome.results[i], toQString(fixtures::workedExampleResults[i].second))
            << resultKeys[i].key;
    }
}

} // namespace
} // namespace stavora
