#include "gui/app/HouseApp.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

#include <utility>

#include "gui/app/ConsoleZoom.h"
#include "gui/app/DesktopId.h"
#include "gui/app/DialogOwnership.h"
#include "gui/app/HelpKeys.h"
#include "gui/app/VisibleFocus.h"
#include "gui/app/WindowIcon.h"
#include "gui/console/ConsoleScreen.h"
#include "gui/console/ConsoleStyle.h"
#include "gui/dialogs/CoffeeDialog.h"
#include "gui/dialogs/ComputerDialog.h"
#include "gui/dialogs/DeviceDialogSet.h"
#include "gui/dialogs/FanDialog.h"
#include "gui/dialogs/MusicDialog.h"
#include "gui/dialogs/ThermostatDialog.h"
#include "gui/help/CommandHelpScreen.h"
#include "gui/help/ConsoleHelpScreen.h"

namespace hcgui {

void HouseApp::PrepareApplication(QApplication& application)
{
    // No display name: Qt appends it to every window's title, and each title
    // bar shows the window's caption alone. The application's name is the
    // windows' class (WM_CLASS on X), which the desktop entry's
    // StartupWMClass names; the entry's own name, by which the desktop finds
    // it, is the installed file's and is the program's to give.
    QApplication::setApplicationName(QStringLiteral("house-console"));
    const QIcon icon = WindowIcon(QStringLiteral("house-console"));
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
    // The layout is in fixed pixels; a style of its own keeps every caption
    // inside its control whatever the desktop's theme.
    application.setStyle(new ConsoleStyle);
    VisibleFocus::Install(application);
    DesktopId::Install(application);
}

HouseApp::HouseApp()
{
    consoleScreen_ = std::make_unique<TConsoleScreen>(pictures_);
    hc::StartupChoices choices;
    choices.decimalSeparator = QLocale::system().decimalPoint().toStdString();
    choices.consoleCreated = [this](hc::TCommandConsole& console) {
        consoleScreen_->Connect(console);
        dialogs_ = std::make_unique<DeviceDialogSet>(console, pictures_);
        dialogs_->CreateThermostat();
    };
    // Builds the house from the console's radio groups and binds its widgets.
    system_ = std::make_unique<hc::HouseSystem>(*consoleScreen_, messages_, std::move(choices));
    hc::TCommandConsole& console = system_->Console();
    console.SetDialogs(dialogs_.get());

    dialogs_->CreateOthers();
    const auto returnToConsole = [&console] { console.ReturnToConsole(); };
    commandHelpScreen_ = std::make_unique<TCommandHelpScreen>(returnToConsole);
    consoleHelpScreen_ = std::make_unique<TConsoleHelpScreen>(returnToConsole);
    LinkHelpScreens(*commandHelpScreen_, *consoleHelpScreen_);

    QObject::connect(consoleScreen_.get(), &TConsoleScreen::ConsoleHelpRequested, consoleScreen_.get(),
                     [this] { consoleHelpScreen_->ShowHelp(); });
    QObject::connect(consoleScreen_.get(), &TConsoleScreen::CommandHelpRequested, consoleScreen_.get(),
                     [this] { commandHelpScreen_->ShowHelp(); });
    // Closing the console ends the program, also while another window is shown.
    QObject::connect(consoleScreen_.get(), &TConsoleScreen::Closed, consoleScreen_.get(),
                     [] { QCoreApplication::quit(); });

    messages_.SetOwner(consoleScreen_.get());
    AddHelpKeys(*consoleScreen_);
    const std::vector<QWidget*> dialogs{dialogs_->Thermostat(), dialogs_->FanControl(), dialogs_->MusicControl(),
                                        dialogs_->ComputerControl(), dialogs_->CoffeeControl()};
    ownership_ = new DialogOwnership(*consoleScreen_, dialogs, [&console] { return !console.IsEnabled(); });
    zoom_ = new ConsoleZoom(*consoleScreen_, dialogs, {commandHelpScreen_.get(), consoleHelpScreen_.get()});
}

HouseApp::~HouseApp()
{
    messages_.SetOwner(nullptr);
    system_->Console().SetDialogs(nullptr);
}

void HouseApp::Show()
{
    consoleScreen_->ShowMaximized();
}

} // namespace hcgui
