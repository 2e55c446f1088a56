// Placeholder translation unit until the folder has code of its own.
namespace tool_placeholder {
int unused = 0;
}
