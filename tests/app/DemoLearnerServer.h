#pragma once
// The school's account server on loopback with the demo learner ("demo",
// password "okavel-demo"), and the app's settings pointed at it.
#include "app/shell/ShellSettings.h"

#include "tools/accountserver/AccountServer.h"
#include "tools/accountserver/SecretHasher.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace ShellTesting {

struct DemoLearnerServer {
    // `settings` are the app's settings to start from; both servers are moved to this one's port.
    DemoLearnerServer(const std::filesystem::path& database, ShellSettings settings)
        : store(database), server(store, {}) {
        Okavel::Accounts::Account demo;
        demo.name = "demo";
        demo.phone = "0900000000";
        EXPECT_TRUE(store.AddAccount(demo, Okavel::Accounts::SecretHasher::Md5Hex("okavel-demo")));
        EXPECT_GT(server.Start(), 0);
        settings.taiwanServer = server.BaseAddress();
        settings.mainlandServer = server.BaseAddress();
        ShellSettings::SetCurrent(settings);
    }

    Okavel::Accounts::AccountStore store;
    Okavel::Accounts::AccountServer server;
};

} // namespace ShellTesting
