// placeholder until the framework layer lands
namespace fw {}
