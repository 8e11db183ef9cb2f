#include "editor/ConfigText.h"

#include <array>

namespace config {
namespace {

// Where the text starts: the ServerName comment, which no window holds.
constexpr QLatin1String ServerNameComment(
    "# ServerName\r\n"
    "# Required: Yes\r\n"
    "# Purpose: Defines the name of the server\r\n"
    "#          Format - ServerName <name>\r\n");

// One step of the text: a fixed lead-in, then either a field value or a
// block, then a fixed tail.
struct Step {
    QLatin1String before;
    bool isField;
    Field field;
    Block block;
    QLatin1String after;
};

constexpr QLatin1String None("");
constexpr QLatin1String CrLf("\r\n");
constexpr QLatin1String CrLf2("\r\n\r\n");
constexpr QLatin1String CrLf3("\r\n\r\n\r\n");

constexpr Step FieldStep(const char* before, Field field, QLatin1String after)
{
    return {QLatin1String(before), true, field, Block::Form4, after};
}

constexpr Step BlockStep(Block block, QLatin1String after)
{
    return {None, false, Field::ServerName, block, after};
}

constexpr std::array<Step, 10> Steps = {{
    FieldStep("ServerName ", Field::ServerName, CrLf3),
    BlockStep(Block::Form4, CrLf),
    FieldStep("ServerPort ", Field::ServerPort, CrLf2),
    BlockStep(Block::Form6, CrLf),
    FieldStep("MaxPlayers ", Field::MaxPlayers, CrLf2),
    BlockStep(Block::Form7, CrLf2),
    FieldStep("AdminPort ", Field::AdminPort, CrLf2),
    BlockStep(Block::Form8, CrLf),
    FieldStep("DefaultRespawnTime ", Field::RespawnTime, CrLf2),
    BlockStep(Block::Form9, None),
}};

} // namespace

ConfigSources::~ConfigSources() = default;

QString AssembleConfigText(ConfigSources& sources)
{
    // Fetch every piece first, in order, so the text can be reserved once.
    std::array<QString, Steps.size()> pieces;
    qsizetype size = ServerNameComment.size();
    for (std::size_t i = 0; i < Steps.size(); ++i) {
        const Step& step = Steps[i];
        pieces[i] = step.isField ? sources.field(step.field) : sources.block(step.block);
        size += step.before.size() + pieces[i].size() + step.after.size();
    }

    QString text;
    text.reserve(size);
    text += ServerNameComment;
    for (std::size_t i = 0; i < Steps.size(); ++i) {
        text += Steps[i].before;
        text += pieces[i];
        text += Steps[i].after;
    }
    return text;
}

} // namespace config
