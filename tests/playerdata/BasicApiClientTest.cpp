#include <gtest/gtest.h>

#include "playerdata/backend/BasicApiClient.h"
#include "tests/fakes/FakeHttpServer.h"
#include "tests/fakes/MainThreadPump.h"

using Fakes::FakeReply;
using Zarvex::Api::BasicApiClient;

namespace {

template <class T>
T Wait(const Engine::Task<T>& task) {
    EXPECT_TRUE(Fakes::MainThreadPump::RunUntil([&] { return task.IsCompleted(); }));
    return task.Result();
}

TEST(BasicApiClient, BodiesHeadersCookiesAndThePendingList) {
    Fakes::FakeHttpServer server;
    ASSERT_TRUE(server.IsRunning());
    server.SetReply("/set", FakeReply::Text("ok").WithHeader("Set-Cookie", "session=1"));
    server.SetReply("/echo", FakeReply::Text("echo"));
    BasicApiClient client;

    // A form keeps its order; an empty form sends neither body nor content type.
    auto body = client.GetRequestBody();
    body->Set("b", "2 &");
    body->Set("a", "1");
    auto form = Wait(client.SendPostRequest(server.Url("/set"), std::move(body)));
    EXPECT_EQ(form->Result(), Engine::HttpResult::Success);
    EXPECT_EQ(server.LastRequest()->Body, "b=2+%26&a=1");
    Wait(client.SendPostRequest(server.Url("/echo"), client.GetRequestBody()));
    EXPECT_EQ(server.LastRequest()->Body, "");
    EXPECT_FALSE(server.LastRequest()->HasHeader("Content-Type"));
    EXPECT_FALSE(server.LastRequest()->HasHeader("Cookie"));  // the cookie set before is not carried

    // JSON: empty text sends no body and no content type; header names ignore case.
    auto headers = client.GetRequestHeader();
    headers->Set("authorization", "a");
    headers->Set("Authorization", "b");
    Wait(client.SendPostRequest(server.Url("/echo"), std::string_view(""), std::move(headers)));
    EXPECT_FALSE(server.LastRequest()->HasHeader("Content-Type"));
    EXPECT_EQ(server.LastRequest()->Header("Authorization"), "b");
    auto json = Wait(client.SendPostRequest(server.Url("/echo"), std::string_view(R"({"x":1})")));
    EXPECT_EQ(server.LastRequest()->Header("Content-Type"), "application/json");
    EXPECT_EQ(json->Response().Body(), "echo");

    // Finished requests stay pending until disposed or cancelled.
    EXPECT_EQ(client.PendingCount(), 4u);
    client.DisposeRequest(json);
    EXPECT_TRUE(client.IsDisposed(json));
    client.CancelPendingRequests();
    EXPECT_EQ(client.PendingCount(), 0u);
    client.CancelPendingRequests();  // empty: nothing happens

    // Cancelling an in-flight request still ends its wait.
    server.Hold("/echo");
    auto held = client.SendGetRequest(server.Url("/echo"));
    ASSERT_TRUE(server.WaitForHeld(1));
    client.CancelPendingRequests();
    auto aborted = Wait(held);
    EXPECT_EQ(aborted->Result(), Engine::HttpResult::Aborted);
    EXPECT_TRUE(client.IsDisposed(aborted));
    server.ReleaseAll();
}

}  // namespace
