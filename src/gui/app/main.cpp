// house-console: the desktop console. It takes no arguments of its own
// beyond --help, --version and the MQTT options; closing the console window
// ends it.
#include <QApplication>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bridge/HouseBridge.h"
#include "bridge/MqttSession.h"
#include "bridge/StandInLink.h"
#include "core/system/RunOptions.h"
#include "core/system/Simulation.h"
#include "gui/app/HouseApp.h"
#include "gui/app/MqttNotifier.h"
#include "gui/app/SessionBus.h"
#include "gui/app/StandInHouse.h"
#include "gui/app/StartupChecks.h"

int main(int argc, char** argv)
{
    hc::bridge::BridgeArguments served =
        hc::bridge::ReadBridgeArguments(argc, argv, std::getenv("HOUSE_MQTT_PASSWORD"));
    if (served.outcome == hc::bridge::BridgeArguments::Outcome::Refuse) {
        std::fprintf(stderr, "house-console: %s\n", served.error.c_str());
        return served.status;
    }
    hc::RunArguments run = hc::ReadRunArguments(static_cast<int>(served.rest.size()), served.rest.data());
    if (run.outcome == hc::RunArguments::Outcome::Refuse) {
        std::fprintf(stderr, "house-console: %s\n", run.error.c_str());
        return run.status;
    }
    argc = static_cast<int>(run.rest.size());
    run.rest.push_back(nullptr);
    argv = run.rest.data();
    if (const auto status = hcgui::startup::CheckStartup(argc, argv, stdout, stderr))
        return *status;
    // The state file is read, and refused, before any window opens.
    hc::SimulationSetup simulation;
    if (std::string error; !hc::PrepareSimulation(run.options, simulation, error)) {
        std::fprintf(stderr, "house-console: %s\n", error.c_str());
        return 1;
    }
    hcgui::startup::KeepToRunningSessionBus();
    QApplication application(argc, argv);
    hcgui::startup::ReleaseDisplayProbe();
    // The desktop matches the windows to the menu entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(HOUSE_APP_ID));
    hcgui::HouseApp::PrepareApplication(application);
    hcgui::HouseApp app;
    hcgui::StandInHouse standIn(app, simulation);

    // The house on MQTT: the session and the bridge live as long as the
    // window, and "offline" is said before the program ends.
    std::unique_ptr<hc::bridge::MqttSession> session;
    std::unique_ptr<hc::bridge::HouseBridge> bridge;
    std::unique_ptr<hcgui::MqttNotifier> notifier;
    std::unique_ptr<hc::bridge::StandInLink> standInLink;
    if (served.outcome == hc::bridge::BridgeArguments::Outcome::Serve) {
        // A broker gone mid-write fails the write, not the program.
        std::signal(SIGPIPE, SIG_IGN);
        const hc::bridge::BridgeOptions& options = served.options;
        session = std::make_unique<hc::bridge::MqttSession>(
            options, [](const std::string& line) { std::fprintf(stderr, "house-console: %s\n", line.c_str()); });
        bridge = std::make_unique<hc::bridge::HouseBridge>(
            app.Console(), app.InterpreterLinks().House(),
            hc::bridge::Topics(options.baseTopic, options.discoveryPrefix), *session);
        session->Attach(*bridge);
        standInLink = std::make_unique<hc::bridge::StandInLink>(standIn.Simulation(), *bridge,
                                                                app.InterpreterLinks().House(), *session);
        standIn.Serve(*standInLink);
        if (session->Begin(std::chrono::seconds(10)) == hc::bridge::MqttSession::Start::Refused)
            return 1;
        notifier = std::make_unique<hcgui::MqttNotifier>(*session, *bridge);
    }
    app.Show();
    const int status = QApplication::exec();
    if (session)
        session->Finish(std::chrono::seconds(2));
    return status;
}
