// house-console: the desktop console. It takes no arguments of its own
// beyond --help, --version, the MQTT options and those of the stand-in house
// (the clock, the state file, the thermal model); closing the console window
// ends it.
#include <QApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bridge/ServedHouse.h"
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

    // The house on MQTT: served as long as the window lives, "offline" said
    // before the program ends. The window shows at once; the first
    // connection is made behind it, and a login refused then ends the
    // program as it would have before the window.
    std::unique_ptr<hc::bridge::ServedHouse> house;
    std::unique_ptr<hcgui::MqttNotifier> notifier;
    std::unique_ptr<hc::bridge::StandInLink> standInLink;
    if (served.outcome == hc::bridge::BridgeArguments::Outcome::Serve) {
        // A broker gone mid-write fails the write, not the program.
        std::signal(SIGPIPE, SIG_IGN);
        house = std::make_unique<hc::bridge::ServedHouse>(
            served.options, app.Console(), app.InterpreterLinks().House(),
            [](const std::string& line) { std::fprintf(stderr, "house-console: %s\n", line.c_str()); });
        house->Session().SetRefusedAtStart([] { QCoreApplication::exit(1); });
        notifier = std::make_unique<hcgui::MqttNotifier>(house->Session(), house->Bridge());
        standInLink = std::make_unique<hc::bridge::StandInLink>(standIn.Simulation(), house->Bridge(),
                                                                app.InterpreterLinks().House(), house->Session());
        standIn.Serve(*standInLink);
    }
    app.Show();
    if (house)
        QTimer::singleShot(0, &application, [&house, &notifier] {
            house->ConnectBehind();
            notifier->Follow();
        });
    const int status = QApplication::exec();
    if (house)
        house->Finish();
    return status;
}
