#pragma once
#include <optional>
#include <string>

namespace Platform {

// The device's native rate-us dialog. On the desktop it is an interface overlay of its own (the
// title, the message and three buttons) drawn over the game in a windowed run; a headless run
// shows nothing. The answer goes, at the next frame on the main thread, to the scene object of
// the receiver's name as the operation "OnRatePopUpCallBack" with the answer's text: "1" for
// remind later, "2" for declined, "3" for rate now. Tests script the answer or leave it open.
// Main thread only.
class RateDialog {
public:
    static constexpr const char* CallbackOperation = "OnRatePopUpCallBack";
    static constexpr const char* OverlayName = "RateDialogOverlay";
    static constexpr const char* RateButtonName = "RateDialogRate";
    static constexpr const char* RemindButtonName = "RateDialogRemind";
    static constexpr const char* DeclinedButtonName = "RateDialogDeclined";
    static constexpr const char* RateAnswer = "3";
    static constexpr const char* RemindAnswer = "1";
    static constexpr const char* DeclinedAnswer = "2";

    struct Texts {
        std::string title;
        std::string message;
        std::string rate;
        std::string remind;
        std::string declined;
    };

    // Shows the dialog; its answer will go to the object named `receiver`.
    static void ShowRatePopup(Texts texts, std::string receiver);
    // Opens the app's store page through the desktop's browser (https addresses only).
    static bool OpenAppRatingPage(const std::string& appLink);

    // The dialog's answer, as a button press gives it: the overlay closes and the answer is sent.
    // False when no dialog is showing.
    static bool Answer(const std::string& answer);

    static bool IsShowing();
    // The texts of the last dialog shown, and how many were shown since the last Reset.
    static std::optional<Texts> LastShown();
    static int ShownCount();

    // Test knobs: an answer given as soon as a dialog shows (none: it waits for a button or
    // Answer), and the overlay on or off whatever the run (none: only in a windowed run).
    static void SetScriptedAnswer(std::optional<std::string> answer);
    static void SetOverlay(std::optional<bool> shown);
    // No dialog, nothing recorded, no knobs.
    static void Reset();
};

}  // namespace Platform
