// Placeholder translation unit for a library folder that has no sources yet.
namespace vestrado_empty_unit {}
