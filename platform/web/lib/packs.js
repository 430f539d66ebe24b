// The game asks the page whether a scene's files are all there (the page
// fetches the asset packs as the child plays, see page/loader.js). The
// missed files come as one string, a name a line.
mergeInto(LibraryManager.library, {
  pottery_files_ready: function (scene, missed) {
    var packs = Module['potteryPacks'];
    if (!packs) return 1;
    var list = UTF8ToString(missed);
    return packs.readyFor(UTF8ToString(scene), list ? list.split('\n') : []) ? 1 : 0;
  },
});
