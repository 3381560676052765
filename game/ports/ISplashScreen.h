#pragma once

namespace Game::Ports {

// The first scene's splash screen (meta/splash, above this layer) as the save migration sees
// it: once the migration has switched the scene on, it asks the splash to start waiting for the
// services. The splash component implements it; the migration holds it by scene reference.
class ISplashScreen {
public:
    virtual ~ISplashScreen() = default;
    virtual void StartToWaitForServicesManager() = 0;
};

}  // namespace Game::Ports
