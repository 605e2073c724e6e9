/*
 * Checks which setting texts become a URL the program offers to open: a web page for the homepage,
 * one bare address for mail. Both tests run a table of settings and expected texts, and a refused
 * setting gives no URL at all rather than a corrected one.
 */
#include "base/maker_links.h"

#include <gtest/gtest.h>

namespace {

struct LinkCase {
    const char* setting;
    const char* expected;  // nullptr: nothing is offered
};

TEST(MakerLinks, HomepageOpensOnlyWebPages)
{
    const LinkCase cases[] = {
        {"", nullptr},
        {"   ", nullptr},
        {"https://www.example.org/mareva", "https://www.example.org/mareva"},
        {"www.example.org", "http://www.example.org"},
        {"/usr/bin/xterm", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"ftp://example.org/", nullptr},
    };
    for (const LinkCase& c : cases) {
        const auto url = HomepageUrl(QString::fromUtf8(c.setting));
        if (c.expected == nullptr)
            EXPECT_FALSE(url) << c.setting;
        else
            EXPECT_EQ(url.value_or(QUrl()).toString(), QString::fromUtf8(c.expected)) << c.setting;
    }
}

TEST(MakerLinks, MailGoesOnlyToOnePlainAddress)
{
    // In a mailto URL a question mark begins header fields such as bcc and a comma separates
    // recipients, so addresses containing them are refused.
    const LinkCase cases[] = {
        {"", nullptr},
        {"service@example.org", "mailto:service@example.org"},
        {" service@example.org ", "mailto:service@example.org"},
        {"service@example.org?bcc=other@example.org", nullptr},
        {"a@example.org,b@example.org", nullptr},
        {"no address", nullptr},
        {"service@localhost", nullptr},
    };
    for (const LinkCase& c : cases) {
        const auto url = MailToUrl(QString::fromUtf8(c.setting));
        if (c.expected == nullptr)
            EXPECT_FALSE(url) << c.setting;
        else
            EXPECT_EQ(url.value_or(QUrl()).toString(), QString::fromUtf8(c.expected)) << c.setting;
    }
}

}  // namespace
