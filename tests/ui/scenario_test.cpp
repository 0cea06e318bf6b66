// The one runner of the scenario tables: the far ends and the foot (selectors_test.cpp), the
// framing variants (connection_test.cpp).
#include "tests/ui/window_driver.h"

#include <gtest/gtest.h>

namespace stavora::testing {

TEST_P(WindowScenario, EndsAsExpected)
{
    WindowDriver driver;
    driver.play(GetParam().stages);
}

} // namespace stavora::testing
