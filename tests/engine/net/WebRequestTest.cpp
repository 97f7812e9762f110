/*
 * Checks request and response objects on their own, without any network. Requests come from
 * factory functions that fill in method, body and content type, and headers are then added with
 * setHeader(), which replaces or refuses some of them. Form bodies are compared byte for byte with
 * their percent-encoded text.
 */
#include "engine/net/WebRequest.h"

#include "engine/net/WebResponse.h"
#include "support/CaseName.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace rm;

namespace {

struct FormCase {
    WebRequest::Fields fields;
    std::string encoded;
};

class FormEncode : public ::testing::TestWithParam<FormCase> {};

TEST_P(FormEncode, EscapesEveryNameAndValue) {
    EXPECT_EQ(WebRequest::formEncode(GetParam().fields), GetParam().encoded);
}

// A space becomes %20 rather than a plus sign, and "x&y=z" becomes "x%26y%3Dz" so that it cannot
// be read as two fields. Text is escaped byte by byte: the two UTF-8 bytes of é give %C3%A9.
INSTANTIATE_TEST_SUITE_P(
    Table, FormEncode,
    ::testing::Values(FormCase{{{"userId", "p42"}}, "userId=p42"},
                      FormCase{{{"userId", "a b"}, {"data", "x&y=z"}}, "userId=a%20b&data=x%26y%3Dz"},
                      FormCase{{{"data", "{\"k\":\"v+w\"}"}}, "data=%7B%22k%22%3A%22v%2Bw%22%7D"},
                      FormCase{{{"data", "caf\xc3\xa9\n"}}, "data=caf%C3%A9%0A"},
                      FormCase{{{"empty", ""}}, "empty="}, FormCase{{}, ""}),
    [](const auto& i) { return test::CaseName(i.param.encoded); });

TEST(WebRequest, FactoriesSetMethodBodyAndContentType) {
    auto json = WebRequest::postJson("http://h/login", R"({"a":1})");
    EXPECT_EQ(json->method(), WebRequest::Method::Post);
    EXPECT_EQ(json->body(), R"({"a":1})");
    ASSERT_EQ(json->headers().size(), 1u);
    EXPECT_EQ(json->headers()[0], (std::pair<std::string, std::string>{"Content-Type", "application/json"}));

    auto form = WebRequest::postForm("http://h/storeUserData", {{"userId", "u 1"}});
    EXPECT_EQ(form->body(), "userId=u%201");
    EXPECT_EQ(form->headers()[0].second, "application/x-www-form-urlencoded");

    EXPECT_STREQ(WebRequest::del("http://h/x")->methodName(), "DELETE");
    // A request that was never sent already reports InProgress, so that value does not prove it is
    // under way.
    EXPECT_EQ(WebRequest::get("http://h/x")->response().result, WebResult::InProgress);
}

TEST(WebRequest, SameHeaderNameReplacesIgnoringCase) {
    auto r = WebRequest::get("http://h/");
    // The second call differs in case alone, so it overwrites the value instead of adding a second
    // header.
    r->setHeader("Authorization", "Bearer old").setHeader("authorization", "Bearer new");
    ASSERT_EQ(r->headers().size(), 1u);
    EXPECT_EQ(r->headers()[0].second, "Bearer new");
}

TEST(WebRequest, HeadersThatCouldSplitTheRequestAreRefused) {
    test::LogCapture log;
    auto r = WebRequest::get("http://h/");
    // A line break in a value would start a new header. The next three names hold a space, nothing
    // at all, and a colon; each refusal logs one line, four in total.
    r->setHeader("X-Token", "abc\r\nX-Injected: 1");
    r->setHeader("Bad Name", "v");
    r->setHeader("", "v");
    r->setHeader("X:Colon", "v");
    EXPECT_TRUE(r->headers().empty());
    EXPECT_EQ(log.count("malformed header"), 4u);
}

TEST(WebResponse, HeaderLookupIgnoresCase) {
    WebResponse r;
    r.headers = {{"Content-Type", "text/plain"}, {"X-A", ""}};
    EXPECT_EQ(r.header("content-type"), "text/plain");
    EXPECT_TRUE(r.hasHeader("x-a"));
    EXPECT_FALSE(r.hasHeader("x-b"));
    // An absent header also reads as empty, like X-A above, so hasHeader() is needed to tell them
    // apart.
    EXPECT_EQ(r.header("x-b"), "");
}

TEST(WebResult, NamesTheOutcome) {
    EXPECT_STREQ(toString(WebResult::Success), "Success");
    EXPECT_STREQ(toString(WebResult::ProtocolError), "ProtocolError");
    EXPECT_STREQ(toString(WebResult::ConnectionError), "ConnectionError");
}

} // namespace
