#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/core/console.h"

namespace tools {

enum class TParameterType { ptString, ptInteger, ptBoolean, ptFloat };

// The framework's own errors; anything else an action throws is unexpected.
class ECommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EInvalidParameterError : public ECommandLineError {
public:
    using ECommandLineError::ECommandLineError;
};

class ERequiredParameterError : public ECommandLineError {
public:
    using ECommandLineError::ECommandLineError;
};

class TParameterDefinition {
public:
    TParameterDefinition(std::string name, std::string description, bool required,
                         TParameterType type, std::string defaultValue);

    const std::string& Name() const { return FName; }
    const std::string& Description() const { return FDescription; }
    bool Required() const { return FRequired; }
    TParameterType ParameterType() const { return FParameterType; }
    const std::string& DefaultValue() const { return FDefaultValue; }

private:
    std::string FName;
    std::string FDescription;
    bool FRequired;
    TParameterType FParameterType;
    std::string FDefaultValue;
};

// The parsed "--name=value" arguments of one run.
class TCommandParameters {
public:
    void SetParameter(const std::string& name, const std::string& value);
    std::string GetParameter(const std::string& name, const std::string& defaultValue) const;
    bool HasParameter(const std::string& name) const;
    bool GetBoolean(const std::string& name, bool defaultValue) const;
    int GetInteger(const std::string& name, int defaultValue) const;
    double GetFloat(const std::string& name, double defaultValue) const;

private:
    std::map<std::string, std::string> FParameters;
};

using TPrintLnProc = std::function<void(const std::string& text, TConsoleColor color)>;
// How a command's action ended: a failure gives the tool exit status 1,
// whatever colours its lines were printed in.
enum class TCommandOutcome { succeeded, failed };
using TCommandProc = std::function<TCommandOutcome(const TCommandParameters&, const TPrintLnProc&)>;

// A node of the command tree: a named command with its declared parameters,
// its sub-commands and, optionally, an action.
class TCommand {
public:
    TCommand(Console& console, std::string name, std::string shortDescription,
             std::string longDescription, TCommandProc executeProc = {});
    TCommand(const TCommand&) = delete;
    TCommand& operator=(const TCommand&) = delete;

    const std::string& Name() const { return FName; }
    const std::string& ShortDescription() const { return FShortDescription; }
    int SubCommandCount() const { return static_cast<int>(FSubCommands.size()); }
    bool IsRoot() const { return FIsRoot; }
    void SetIsRoot(bool isRoot) { FIsRoot = isRoot; }
    TCommand* ParentCommand() const { return FParentCommand; }
    void SetParentCommand(TCommand* parent) { FParentCommand = parent; }

    void AddSubCommand(std::unique_ptr<TCommand> subCommand);
    void AddParameter(const std::string& name, const std::string& description, bool required,
                      TParameterType type, const std::string& defaultValue);
    void SetVersion(const std::string& version) { FVersion = version; }
    const std::string& GetVersion() const { return FVersion; }
    TCommand& GetSubCommand(int index) const {
        return *FSubCommands.at(static_cast<size_t>(index));
    }

    // The arguments this command runs on: the process arguments for the root,
    // the rest of the line for a sub-command.
    void SetArguments(std::vector<std::string> arguments) { FCurrentArgs = std::move(arguments); }

    void Execute();
    void ShowHelp();
    void ListAvailableCommands();
    void PrintLn(const std::string& text, TConsoleColor color = kColorPlain);
    std::vector<std::string> FindSimilarCommands(const std::string& word, int maximumCount) const;
    std::string GetHelpText() const;
    std::string GetUsageLine() const;
    std::string GetCommandPath() const;
    const TCommand& GetRootCommand() const;
    void ValidateParameters(const TCommandParameters& parameters) const;

private:
    void RunOn(const std::vector<std::string>& arguments);
    void ReportUnknownCommand(const std::string& word);
    void ReportParameterError(const std::string& message);
    std::size_t NameColumnWidth() const;

    Console& console_;
    std::string FName;
    std::string FShortDescription;
    std::string FLongDescription;
    TCommandProc FExecute;
    std::vector<std::unique_ptr<TCommand>> FSubCommands;
    std::vector<TParameterDefinition> FParameters;
    bool FIsRoot = false;
    std::string FVersion;
    TCommand* FParentCommand = nullptr;
    std::vector<std::string> FCurrentArgs;
};

// The process arguments without the program name.
std::vector<std::string> GetCommandLineArgs(int argc, const char* const* argv);

// Classic edit distance over UTF-16 code units, case-sensitive.
int LevenshteinDistance(const std::string& a, const std::string& b);

// A whole 32-bit signed integer with an optional sign, nothing else.
bool ParseInteger(const std::string& text, int& value);
// A number in the user's locale format.
bool ParseFloat(const std::string& text, double& value);

}  // namespace tools
