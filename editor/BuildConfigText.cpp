/*
 * Joins the main window's fields and the hidden template windows into one text and leaves it in
 * Form5's text box. The password setting is read first, and a failure ends the build there with a
 * message. Otherwise AssembleConfigText pulls ten pieces through WindowSources, and the finished
 * text is stored in a single assignment.
 */
#include "editor/BuildConfigText.h"

#include "editor/AdminPassSetting.h"
#include "editor/ConfigText.h"
#include "editor/Form1.h"
#include "editor/Form4.h"
#include "editor/Form5.h"
#include "editor/Form6.h"
#include "editor/Form7.h"
#include "editor/Form8.h"
#include "editor/Form9.h"

namespace {

// Reads the fields and blocks from the windows, each when its turn comes;
// a template window loads, hidden, at its first read.
class WindowSources final : public config::ConfigSources {
public:
    explicit WindowSources(QString adminPass) : adminPass_(std::move(adminPass)) {}

    QString field(config::Field which) override
    {
        Form1& f = tk::the<Form1>();
        switch (which) {
        case config::Field::ServerName: return f.Text1.Text();
        case config::Field::ServerPort: return f.Text2.Text();
        case config::Field::MaxPlayers: return f.Text3.Text();
        case config::Field::AdminPort: return f.Text4.Text();
        case config::Field::RespawnTime: return f.Text5.Text();
        }
        // Reached only with a value outside the enumerators; the empty string would leave that
        // step with just its fixed lead-in and tail.
        return {};
    }

    QString block(config::Block which) override
    {
        switch (which) {
        case config::Block::Form4: return tk::the<Form4>().Text1.Text();
        case config::Block::Form6: return tk::the<Form6>().Text1.Text();
        case config::Block::Form7: return tk::the<Form7>().Text1.Text();
        case config::Block::Form8: {
            // The block carries the setting's current value on its AdminPass line.
            tk::TextBox& text = tk::the<Form8>().Text1;
            // Form8 is constructed with AdminPassDefault and its box keeps whatever was set last,
            // so the block is rebuilt with this build's password before it is read.
            text.setText(config::Form8Block(adminPass_));
            return text.Text();
        }
        case config::Block::Form9: return tk::the<Form9>().Text1.Text();
        }
        return {};
    }

private:
    QString adminPass_;
};

} // namespace

bool BuildConfigText()
{
    const config::AdminPassResult setting = config::ReadAdminPassSetting();
    if (!setting.ok) {
        tk::MsgBox(setting.error, tk::vbExclamation, QString::fromLatin1(ToolTitle));
        return false;
    }
    // Holds its own copy of the password for this one build, so a changed setting takes effect at
    // the next build.
    WindowSources sources(setting.value);
    const QString text = config::AssembleConfigText(sources);
    tk::the<Form5>().Text1.setText(text);
    return true;
}
