#pragma once

namespace qrx {

/// Where the start-up and the lifecycle reach the native services.
class NativeServices {
public:
    /// Before the device facts are read: installs the simulated device side
    /// for the kit and the device-information extension (nothing in desktop
    /// mode, setting QRX_DEVICE=desktop).
    static void installDevice();
    /// The phone application's constructor, on a device only: opens the kit,
    /// turns the stubs off and hands the social facet the app id. False when
    /// the kit stays closed (desktop, or no native side).
    static bool startKit();
    /// Right after the start-up scheduler has started: the anonymous road
    /// while no user id is stored, else the social login.
    static void identify();
    /// The application's lifecycle on a device: activation cancels the
    /// queued local notifications, deactivation queues them.
    /// (and, once start-up has completed, asks for the latest version)
    static void onActivate();
    /// Every start-up action has completed: the update check.
    static void onInitComplete();
    static void onDeactivate();
};

}  // namespace qrx
