/*
 * Checks how text is encoded for URLs and form bodies, and how the header list treats names. These
 * tests work in memory, with no server and no main-thread queue.
 */
#include <gtest/gtest.h>

#include "engine/net/HttpForm.h"
#include "engine/net/HttpHeaders.h"
#include "engine/net/UrlEncoding.h"

using Engine::HttpForm;
using Engine::HttpHeaders;
using Engine::UrlEncoding;

TEST(UrlEncoding, EncodesFormComponentsAndDataStrings) {
    struct Case {
        const char* text;
        const char* form;
        const char* data;
    };
    // The two encodings differ for the space, "~" and "*". Both work on bytes, so the two UTF-8
    // bytes of é become %C3%A9.
    const Case cases[] = {
        {"", "", ""},
        {"plain-Text_1.0", "plain-Text_1.0", "plain-Text_1.0"},
        {"a b", "a+b", "a%20b"},
        {"&=+%", "%26%3D%2B%25", "%26%3D%2B%25"},
        {"~*", "%7E*", "~%2A"},
        {"a/b?c#d", "a%2Fb%3Fc%23d", "a%2Fb%3Fc%23d"},
        {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9", "%C3%A9t%C3%A9"},  // été
        {"\xF0\x9F\x8F\x83", "%F0%9F%8F%83", "%F0%9F%8F%83"},     // a runner emoji
        {"line\r\nbreak", "line%0D%0Abreak", "line%0D%0Abreak"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlEncoding::EncodeFormComponent(c.text), c.form) << c.text;
        EXPECT_EQ(UrlEncoding::EscapeDataString(c.text), c.data) << c.text;
    }
}

TEST(HttpForm, EncodesFieldsInTheOrderAdded) {
    HttpForm form;
    form.Add("zeta", "1");
    form.Add("alpha", "x y");
    // Separators inside a name or value are escaped, so "a&b" with "c=d+e" still reads back as one
    // field. The repeated "zeta" stays a second field.
    form.Add("a&b", "c=d+e");
    form.Add("zeta", "");
    EXPECT_EQ(form.Encode(), "zeta=1&alpha=x+y&a%26b=c%3Dd%2Be&zeta=");
    EXPECT_EQ(HttpForm().Encode(), "");
}

TEST(HttpHeaders, NamesIgnoreCaseAndKeepTheirPlace) {
    HttpHeaders headers;
    headers.Set("Accept", "a");
    headers.Set("authorization", "first");
    headers.Add("X-Multi", "1");
    headers.Add("x-multi", "2");
    headers.Set("Authorization", "second");

    // Five calls leave four entries: Accept, authorization and two for X-Multi. The last Set
    // changes the value at index 1 but keeps the first spelling of the name.
    ASSERT_EQ(headers.Count(), 4u);
    EXPECT_EQ(headers.Entries()[1].first, "authorization");  // replaced in place
    EXPECT_EQ(headers.Get("AUTHORIZATION"), "second");
    EXPECT_EQ(headers.GetAll("X-MULTI"), (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(headers.Get("Missing").has_value());

    headers.Set("X-Multi", "only");  // collapses the duplicates
    EXPECT_EQ(headers.GetAll("x-multi"), (std::vector<std::string>{"only"}));
    EXPECT_TRUE(headers.Remove("accept"));
    EXPECT_FALSE(headers.Has("Accept"));
}
